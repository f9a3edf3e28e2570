// What a dialog looks like, painted without a display: every control in its
// template rectangle, the default button marked, text where labels are.

#include "WinapiTestKit.h"
#include "platform/winapi/Desktop.h"
#include "platform/winapi/Look.h"
#include "platform/winapi/WindowPainter.h"

namespace {

using winapi::Look;

constexpr int kApply = 40024;
constexpr int kCombo = 40008;
constexpr int kMono = 40023;

class WindowPainterTest : public ModelTest {
 protected:
  void SetUp() override {
    ModelTest::SetUp();
    // Template 800 makes OK the default button. The combo box takes kit::Combo's default 100 x 100
    // size.
    dialog = Open(800,
                  kit::Dialog("Paint", 223, 309,
                              {kit::DefaultButton("OK", IDOK, 110, 285),
                               kit::Button("Apply", kApply, 54, 285), kit::Combo(kCombo, 20, 35),
                               kit::Label("Driver Type", 22, 25),
                               kit::CheckBox("Mono Input", kMono, 135, 127),
                               kit::GroupBox("Audio Device Settings", 5, 10, 210, 170)}),
                  script);
    // An ASSERT in SetUp keeps the test body from running without a dialog.
    ASSERT_TRUE(dialog);
  }

  gfx::Surface Paint() {
    gfx::Surface surface;
    // Paints the model's window object for the dialog, found through the desktop, into an
    // off-screen surface that the painter sizes to the whole dialog.
    winapi::WindowPainter::Paint(*winapi::Desktop::Instance().Find(dialog), surface);
    return surface;
  }
  // A control's rectangle in the dialog's pixels.
  RECT Place(int id) {
    // Window rectangles are in screen coordinates. Subtracting the dialog's outer top-left gives
    // coordinates on the painted surface, which starts at that corner.
    const RECT outer = RectOf(dialog);
    RECT rect = RectOf(GetDlgItem(dialog, id));
    return RECT{rect.left - outer.left, rect.top - outer.top, rect.right - outer.left,
                rect.bottom - outer.top};
  }
  static int MiddleY(const RECT& r) { return (r.top + r.bottom) / 2; }
  static int CountUnlike(const gfx::Surface& surface, const RECT& r, gfx::Color color) {
    int count = 0;
    for (int y = r.top; y < r.bottom; ++y) {
      // Counts pixels in the half-open box from left to right and top to bottom that differ from
      // color; each comparison adds 0 or 1.
      for (int x = r.left; x < r.right; ++x) count += surface.GetPixel(x, y) != color;
    }
    return count;
  }

  ScriptedDialog script;
  HWND dialog = nullptr;
};

TEST_F(WindowPainterTest, ControlsAreDrawnInTheirTemplateRectangles) {
  const gfx::Surface surface = Paint();
  // 335 x 502 pixels is the 223 x 309 dialog-unit template converted through its font's base
  // units.
  EXPECT_EQ(335, surface.Width());
  EXPECT_EQ(502, surface.Height());
  EXPECT_EQ(Look::kBackground, surface.GetPixel(2, 2));

  // The buttons' frames lie exactly on their rectangles' edges.
  const RECT ok = Place(IDOK);
  const RECT apply = Place(kApply);
  // One pixel left of the edge is still background while the edge itself is already frame, which
  // shows the frame sits exactly on the rectangle.
  EXPECT_EQ(Look::kBackground, surface.GetPixel(ok.left - 1, MiddleY(ok)));
  EXPECT_EQ(Look::kHighlight, surface.GetPixel(ok.left, MiddleY(ok))) << "the default button";
  EXPECT_EQ(Look::kHighlight, surface.GetPixel(ok.right - 1, MiddleY(ok)));
  EXPECT_EQ(Look::kBackground, surface.GetPixel(ok.right, MiddleY(ok)));
  // The non-default Apply button gets the plain border colour, and inside it the button colour.
  EXPECT_EQ(Look::kBorder, surface.GetPixel(apply.left, MiddleY(apply)));
  EXPECT_EQ(Look::kButton, surface.GetPixel(apply.left + 2, apply.top + 2));

  const RECT combo = Place(kCombo);
  EXPECT_EQ(Look::kField, surface.GetPixel(combo.left + 2, combo.top + 2));
  // The closed combo box's window covers only its field, so two pixels below its bottom edge is
  // background, not a list.
  EXPECT_EQ(Look::kBackground, surface.GetPixel(combo.left + 2, combo.bottom + 1));

  // Labels and captions carry text.
  const RECT label{33, 40, 33 + 57, 40 + 13};  // "Driver Type" at 22, 25 dialog units
  // More than 20 non-background pixels in the label's area counts as text having been drawn.
  EXPECT_GT(CountUnlike(surface, label, Look::kBackground), 20);
  // Pixels inside Apply that differ from the button colour are its frame and caption, more than 40
  // of them.
  EXPECT_GT(CountUnlike(surface, apply, Look::kButton), 40);
}

TEST_F(WindowPainterTest, TheFocusedPushButtonLooksDefaultAndTheCheckShows) {
  const RECT mono = Place(kMono);
  // The check box's square takes its width from the font's check box size and its height from the
  // control.
  const RECT box{mono.left, mono.top,
                 mono.left + Look::CheckBoxSize(winapi::Desktop::Instance().Find(dialog)->Font()),
                 mono.bottom};
  // Counted while unchecked and unfocused. The tick is drawn in the highlight colour, so checking
  // leaves fewer pixels unlike it.
  const int before = CountUnlike(Paint(), box, Look::kHighlight);
  // Focusing a push button moves the default look from OK to Apply, as the checks below expect.
  SetFocus(GetDlgItem(dialog, kApply));
  SendDlgItemMessageA(dialog, kMono, BM_SETCHECK, BST_CHECKED, 0);
  const gfx::Surface surface = Paint();
  const RECT ok = Place(IDOK);
  const RECT apply = Place(kApply);
  EXPECT_EQ(Look::kBorder, surface.GetPixel(ok.left, MiddleY(ok)));
  EXPECT_EQ(Look::kHighlight, surface.GetPixel(apply.left, MiddleY(apply)));
  EXPECT_LT(CountUnlike(surface, box, Look::kHighlight), before) << "the tick";
}

TEST_F(WindowPainterTest, AnOpenListShowsItsEntriesBelowTheField) {
  for (const char* entry : {"DirectSound", "ASIO"}) {
    SendDlgItemMessageA(dialog, kCombo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(entry));
  }
  ShowWindow(dialog, SW_SHOW);
  // The click goes through the model's input. RunUntilIdle then handles the resulting messages, so
  // the drop-down list window exists afterwards.
  winapi::Click(GetDlgItem(dialog, kCombo));
  winapi::RunUntilIdle();
  // ComboLBox is the class of the combo box's drop-down list window.
  const HWND list = FindWindowA("ComboLBox", nullptr);
  ASSERT_NE(nullptr, list);
  const RECT field = RectOf(GetDlgItem(dialog, kCombo));
  const RECT rect = RectOf(list);
  EXPECT_EQ(field.left, rect.left);
  EXPECT_EQ(field.bottom, rect.top);
  EXPECT_EQ(field.right, rect.right);
  // Two entries of one row height each, plus one border pixel at the top and one at the bottom.
  EXPECT_EQ(2 * Look::ListRowHeight(winapi::Desktop::Instance().Find(dialog)->Font()) + 2,
            rect.bottom - rect.top);
  gfx::Surface surface;
  winapi::WindowPainter::Paint(*winapi::Desktop::Instance().Find(list), surface);
  // The list's surface starts at the list's own corner, where its border is.
  EXPECT_EQ(Look::kBorder, surface.GetPixel(0, 0));
  // The first row starts just inside the one-pixel border and is one row height tall.
  const RECT firstRow{1, 1, surface.Width() - 1,
                      1 + Look::ListRowHeight(winapi::Desktop::Instance().Find(dialog)->Font())};
  EXPECT_GT(CountUnlike(surface, firstRow, Look::kBackground), 20);
}

}  // namespace
