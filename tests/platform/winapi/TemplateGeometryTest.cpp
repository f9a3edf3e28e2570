// Dialog units become pixels through the dialog font's base units, as
// MapDialogRect turns them: 6 x 13 for 8-point MS Sans Serif, halves rounded
// away from zero.

#include "WinapiTestKit.h"
#include "platform/winapi/BaseUnits.h"
#include "platform/winapi/Look.h"

namespace {

// One template rectangle in dialog units, with the pixel rectangle expected for it.
struct UnitCase {
  int x, y, cx, cy;
  RECT pixels;
};

class TemplateGeometryTest : public ModelTest {};

TEST_F(TemplateGeometryTest, DialogUnitsRoundAsMapDialogRect) {
  // The 8-point default font gives base units of 6 x 13.
  const winapi::BaseUnits units = winapi::BaseUnits::ForTemplate(kit::Dialog("d", 10, 10, {}));
  EXPECT_EQ(6, units.X());
  EXPECT_EQ(13, units.Y());
  // x and width are multiplied by 6/4, y and height by 13/8. Right and bottom are left plus the
  // converted width, each rounded on its own. For example, 110 gives 165, 285 gives 463.125 → 463,
  // 50 gives 75 for a right of 240, and 14 gives 22.75 → 23 for a bottom of 486.
  const UnitCase cases[] = {
      // x  y  cx  cy     left top right bottom
      {0, 0, 0, 0, {0, 0, 0, 0}},
      {1, 1, 1, 1, {2, 2, 4, 4}},   // 1.5 -> 2, 1.625 -> 2
      {3, 4, 2, 8, {5, 7, 8, 20}},  // 4.5 -> 5, 6.5 -> 7
      {110, 285, 50, 14, {165, 463, 240, 486}},
      {223, 309, 0, 0, {335, 502, 335, 502}},
      {-3, -4, 1, 1, {-5, -7, -3, -5}},  // halves away from zero below it too
  };
  for (const UnitCase& c : cases) {
    const RECT got = units.ToPixels(c.x, c.y, c.cx, c.cy);
    EXPECT_EQ(c.pixels.left, got.left) << c.x;
    EXPECT_EQ(c.pixels.top, got.top) << c.y;
    EXPECT_EQ(c.pixels.right, got.right) << c.x << "+" << c.cx;
    EXPECT_EQ(c.pixels.bottom, got.bottom) << c.y << "+" << c.cy;
  }
}

TEST_F(TemplateGeometryTest, BaseUnitsFollowThePointSizeAndTheSystemFontWithoutDsSetFont) {
  winapi::DialogTemplate dialog = kit::Dialog("d", 10, 10, {});
  // Doubling the point size doubles the base units to 12 x 26. The font sizes, 21 for 16 points
  // and 11 for 8, are each the point size times 4/3 rounded to nearest.
  dialog.pointSize = 16;
  EXPECT_EQ(12, winapi::BaseUnits::ForTemplate(dialog).X());
  EXPECT_EQ(26, winapi::BaseUnits::ForTemplate(dialog).Y());
  EXPECT_EQ(21, winapi::BaseUnits::FontFor(dialog).size);
  // Without DS_SETFONT the base units are 8 x 16, whatever pointSize says.
  dialog.style &= ~DS_SETFONT;
  EXPECT_EQ(8, winapi::BaseUnits::ForTemplate(dialog).X());
  EXPECT_EQ(16, winapi::BaseUnits::ForTemplate(dialog).Y());
  dialog.style |= DS_SETFONT;
  dialog.pointSize = 8;
  EXPECT_EQ(11, winapi::BaseUnits::FontFor(dialog).size);
}

TEST_F(TemplateGeometryTest, ControlsSitWhereTheTemplatePutsThem) {
  winapi::DialogTemplate dialog =
      kit::Dialog("Geometry", 223, 309,
                  {kit::DefaultButton("OK", IDOK, 110, 285), kit::Combo(40009, 20, 65, 100, 200),
                   kit::Label("Input Device", 20, 55), kit::GroupBox("Audio", 5, 10, 210, 170)});
  // 10 gives 15, and 20 gives 32.5 → 33.
  dialog.x = 10;
  dialog.y = 20;
  ScriptedDialog script;
  const HWND window = Open(100, dialog, script);
  ASSERT_TRUE(window);
  const RECT outer = RectOf(window);
  EXPECT_EQ(15, outer.left);  // no owner: from the screen's corner
  EXPECT_EQ(33, outer.top);
  RECT client{};
  GetClientRect(window, &client);
  // 223 gives 334.5 → 335, and 309 gives 502.125 → 502.
  EXPECT_EQ(335, client.right);
  EXPECT_EQ(502, client.bottom);

  const RECT ok = RectOf(GetDlgItem(window, IDOK));
  // Controls are measured from the window's outer corner. OK at 110, 285 lands at 165, 463. The
  // combo's 20, 65 gives 30 and 105.625 → 106, and its 100 width gives 150.
  EXPECT_EQ(outer.left + 165, ok.left);
  EXPECT_EQ(outer.top + 463, ok.top);
  EXPECT_EQ(75, ok.right - ok.left);
  EXPECT_EQ(23, ok.bottom - ok.top);
  // A drop-down combo box is as tall as its field; the template's height is
  // what its list may take.
  const RECT combo = RectOf(GetDlgItem(window, 40009));
  EXPECT_EQ(outer.left + 30, combo.left);
  EXPECT_EQ(outer.top + 106, combo.top);
  EXPECT_EQ(150, combo.right - combo.left);
  EXPECT_EQ(winapi::Look::ComboFieldHeight(winapi::BaseUnits::FontFor(dialog)),
            combo.bottom - combo.top);
}

TEST_F(TemplateGeometryTest, CentredDialogAndMenuBarAboveTheClientArea) {
  winapi::RegisterMenuTemplate(7, {{"&File", {{"&Quit", 70}}}});
  winapi::DialogTemplate dialog = kit::Dialog("Main", 100, 80, {});
  dialog.style |= DS_CENTER;
  dialog.menu = 7;
  winapi::SetScreenSize(1000, 800);
  ScriptedDialog script;
  const HWND window = Open(101, dialog, script);
  ASSERT_TRUE(window);
  RECT client{};
  GetClientRect(window, &client);
  // 100 gives 150 and 80 gives 130. The window is as wide as its client area and taller only by
  // the menu bar, and it is centred on the 1000 x 800 screen set just before: left is (1000 − 150)
  // / 2 = 425.
  EXPECT_EQ(150, client.right);
  EXPECT_EQ(130, client.bottom);
  const RECT outer = RectOf(window);
  EXPECT_EQ(150, outer.right - outer.left);
  EXPECT_EQ(130 + winapi::Look::kMenuBarHeight, outer.bottom - outer.top);
  EXPECT_EQ((1000 - 150) / 2, outer.left);
  EXPECT_EQ((800 - 130 - winapi::Look::kMenuBarHeight) / 2, outer.top);
}

TEST_F(TemplateGeometryTest, MoveWindowSizesTheWholeWindowAndTheClientFollows) {
  // What a program does to get a client area of exactly 728 x 609 pixels
  // whatever its frame: it measures the frame and adds it.
  winapi::RegisterMenuTemplate(7, {{"&File", {{"&Quit", 70}}}});
  winapi::DialogTemplate dialog = kit::Dialog("Main", 728, 609, {});
  dialog.menu = 7;
  ScriptedDialog script;
  const HWND window = Open(102, dialog, script);
  RECT outer = RectOf(window);
  RECT client{};
  GetClientRect(window, &client);
  // The measured frame includes the menu bar, so adding it to 728 x 609 leaves a client area of
  // exactly that size.
  const int frameWidth = (outer.right - outer.left) - client.right;
  const int frameHeight = (outer.bottom - outer.top) - client.bottom;
  const int sx = GetSystemMetrics(SM_CXSCREEN);
  const int sy = GetSystemMetrics(SM_CYSCREEN);
  ASSERT_TRUE(
      MoveWindow(window, sx / 2 - 364, sy / 2 - 304, 728 + frameWidth, 609 + frameHeight, FALSE));
  GetClientRect(window, &client);
  EXPECT_EQ(728, client.right);
  EXPECT_EQ(609, client.bottom);
  outer = RectOf(window);
  // These expectations write the screen as 1280 x 1024, so they rely on GetSystemMetrics answering
  // that. 364 is half of 728, and 304 is half of 609 rounded down.
  EXPECT_EQ(1280 / 2 - 364, outer.left);
  EXPECT_EQ(1024 / 2 - 304, outer.top);
}

}  // namespace
