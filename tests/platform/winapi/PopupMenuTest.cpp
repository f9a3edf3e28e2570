// TrackPopupMenuEx: a menu of its own at a place of the screen, chosen from
// by mouse and keyboard.

#include "WinapiTestKit.h"
#include "platform/winapi/Desktop.h"
#include "platform/winapi/Look.h"
#include "platform/winapi/MenuPopupLayout.h"
#include "platform/winapi/MenuTable.h"
#include "platform/winapi/PopupPlacement.h"
#include "platform/winapi/UserInput.h"
#include "platform/winapi/WidgetPainter.h"
#include "platform/winapi/WindowPainter.h"

namespace {

using winapi::Look;
using Mouse = winapi::UserInput::Mouse;

// Ids start at 1 because TrackPopupMenuEx with TPM_RETURNCMD answers 0 when nothing is chosen, and
// an item with id 0 could not be told apart from no choice.
enum : UINT { kDefault = 1, kClean, kSave, kGone, kHeading };

// Rows from the top margin of 4: 20 high, a separator 9.
constexpr int kRowTops[] = {4, 24, 44, 53, 73, 93};
// 117 is the last row's top 93, plus its 20, plus 4 below it that match the top margin.
constexpr int kMenuHeight = 117;
// The point a click aims at is 10 into a 20-high row or 4 into the 9-high separator, so row 2
// gives 44 + 4 = 48.
int RowMiddle(int row) { return kRowTops[row] + (row == 2 ? 4 : 10); }

class PopupMenuTest : public ModelTest {
 protected:
  // The menu's six items are in row order: a plain item, a checked one, a separator, a plain one,
  // a grayed one, and a disabled default item that the tests treat as a heading.
  void SetUp() override {
    ModelTest::SetUp();
    main = Open(900, kit::Dialog("Main", 300, 200, {}), script, GetDesktopWindow());
    ShowWindow(main, SW_SHOW);
    menu = CreatePopupMenu();
    AppendMenuA(menu, MF_STRING, kDefault, "Default");
    AppendMenuA(menu, MF_STRING | MF_CHECKED, kClean, "Clean");
    AppendMenuA(menu, MF_SEPARATOR, 0, nullptr);
    AppendMenuA(menu, MF_STRING, kSave, "Save Program...");
    AppendMenuA(menu, MF_GRAYED, kGone, "Gone");
    AppendMenuA(menu, MF_DISABLED | MF_DEFAULT, kHeading, "Heading");
  }
  void TearDown() override {
    DestroyMenu(menu);
    ModelTest::TearDown();
  }

  // Tracks the menu at 100, 100 while the user does what act says.
  BOOL Track(const std::function<void(HWND popup)>& act, UINT flags = TPM_RETURNCMD | TPM_NONOTIFY,
             TPMPARAMS* pParams = nullptr) {
    // The callback is set up before the call because TrackPopupMenuEx returns only once the menu
    // closes. The callback runs with the popup on screen and records it and its rectangle before
    // act runs, and act is expected to end the tracking.
    winapi::WhenIdle([&] {
      popup = FindWindowA("#32768", nullptr);
      popupRect = RectOf(popup);
      act(popup);
    });
    return TrackPopupMenuEx(menu, flags, 100, 100, main, pParams);
  }
  // Down and up land on the same point inside the row. The left button is the default, and callers
  // pass the right one to test TPM_RIGHTBUTTON.
  static void ClickRow(HWND popup, int row, Mouse down = Mouse::kDown, Mouse up = Mouse::kUp) {
    winapi::UserInput::MouseAt(popup, down, 30, RowMiddle(row));
    winapi::UserInput::MouseAt(popup, up, 30, RowMiddle(row));
  }

  ScriptedDialog script;
  HWND main = nullptr;
  HMENU menu = nullptr;
  HWND popup = nullptr;
  RECT popupRect{};
};

TEST_F(PopupMenuTest, ClicksAndKeysChooseAndEveryOtherWayOutChoosesNothing) {
  struct Case {
    const char* name;
    std::function<void(HWND)> act;
    UINT chosen;
  };
  // A click on a row that can't be chosen leaves the menu open, so Escape follows to end the
  // tracking with 0.
  const auto clickThenEscape = [](int row) {
    return [row](HWND p) {
      ClickRow(p, row);
      winapi::PressKey(p, VK_ESCAPE);
    };
  };
  // With nothing highlighted at first, Down goes to Default and then to Clean, and a third Down
  // skips the separator to Save. Up wraps from the top to the last row that can be chosen, passing
  // over grayed Gone and disabled Heading, so it also lands on Save.
  const Case cases[] = {
      {"a click on an item", [](HWND p) { ClickRow(p, 1); }, kClean},
      {"a click on the separator", clickThenEscape(2), 0},
      {"a click on a grayed item", clickThenEscape(4), 0},
      {"a click on a heading", clickThenEscape(5), 0},
      {"a press outside", [this](HWND) { winapi::ClickAt(main, 250, 250); }, 0},
      {"Escape", kit::Keys({VK_ESCAPE}), 0},
      {"Down twice, Enter", kit::Keys({VK_DOWN, VK_DOWN, VK_RETURN}), kClean},
      {"Down past the separator", kit::Keys({VK_DOWN, VK_DOWN, VK_DOWN, VK_RETURN}), kSave},
      {"Up wraps to the last that can be chosen", kit::Keys({VK_UP, VK_RETURN}), kSave},
      {"the right button without TPM_RIGHTBUTTON",
       [](HWND p) {
         // Without TPM_RIGHTBUTTON a right click chooses nothing, so Escape is still needed to
         // close the menu.
         ClickRow(p, 0, Mouse::kRightDown, Mouse::kRightUp);
         winapi::PressKey(p, VK_ESCAPE);
       },
       0},
  };
  for (const Case& c : cases) {
    // Each Track makes a new popup window, which must be gone once the call returns.
    EXPECT_EQ(static_cast<BOOL>(c.chosen), Track(c.act)) << c.name;
    EXPECT_FALSE(IsWindow(popup)) << c.name;
  }
  // Under TPM_NONOTIFY none of the ten runs sends the owner a command.
  EXPECT_TRUE(script.commands.empty()) << "TPM_NONOTIFY";
}

TEST_F(PopupMenuTest, TheRightButtonChoosesUnderTpmRightButton) {
  const auto rightClick = [](HWND p) { ClickRow(p, 3, Mouse::kRightDown, Mouse::kRightUp); };
  // Row 3 is Save.
  EXPECT_EQ(static_cast<BOOL>(kSave), Track(rightClick, TPM_RETURNCMD | TPM_RIGHTBUTTON));
}

TEST_F(PopupMenuTest, WithoutTpmReturnCmdTheOwnerHearsTheCommand) {
  // Without TPM_RETURNCMD the answer is only TRUE or FALSE, and the choice goes to the owner as a
  // command.
  EXPECT_EQ(TRUE, Track([](HWND p) { ClickRow(p, 0); }, 0));
  EXPECT_EQ(FALSE, Track(kit::Keys({VK_ESCAPE}), 0));
  // Lets the command reach the owner before the check; only the one click, on Default, shows up.
  winapi::RunUntilIdle();
  EXPECT_EQ((std::vector<std::pair<int, int>>{{kDefault, 0}}), script.commands);
  EXPECT_EQ(FALSE, TrackPopupMenuEx(menu, TPM_RETURNCMD, 0, 0, nullptr, nullptr))
      << "an owner is needed";
  const HMENU empty = CreatePopupMenu();
  EXPECT_EQ(FALSE, TrackPopupMenuEx(empty, TPM_RETURNCMD, 0, 0, main, nullptr))
      << "an empty menu shows nothing";
  DestroyMenu(empty);
}

TEST_F(PopupMenuTest, DropsFromTheExcludedRectangleAtLeastAsWideAsIt) {
  // This first run, without TPMPARAMS, measures the natural width that the second run widens from.
  Track(kit::Keys({VK_ESCAPE}));
  EXPECT_EQ(100, popupRect.left) << "at x, y without TPMPARAMS";
  EXPECT_EQ(100, popupRect.top);
  EXPECT_EQ(kMenuHeight, popupRect.bottom - popupRect.top);
  const int natural = popupRect.right - popupRect.left;

  // The excluded rectangle is 60 wider than the menu. With TPM_VERTICAL the menu takes its left
  // edge and width, and the expected top 950 − 117 = 833 puts the menu's bottom on the rectangle's
  // top.
  TPMPARAMS params{sizeof(TPMPARAMS), RECT{40, 950, 40 + natural + 60, 966}};
  Track(kit::Keys({VK_ESCAPE}), TPM_RETURNCMD | TPM_VERTICAL, &params);
  EXPECT_EQ(40, popupRect.left);
  EXPECT_EQ(950 - kMenuHeight, popupRect.top) << "above a control near the screen's bottom";
  EXPECT_EQ(natural + 60, popupRect.right - popupRect.left) << "as wide as the control";
}

TEST_F(PopupMenuTest, RowsStackUnderTheMarginAndTheLongestTextSetsTheWidth) {
  // The layout is built straight from the menu's table entry, with no window.
  const winapi::MenuPopupLayout layout(*winapi::MenuTable::Instance().Find(menu));
  EXPECT_EQ(kMenuHeight, layout.Height());
  for (int row = 0; row < layout.Count(); ++row) {
    EXPECT_EQ(kRowTops[row], layout.RowRect(row).top) << row;
  }
  const int longest = winapi::WidgetPainter::TextWidth("Save Program...", Look::MenuFont());
  // The width is the check column, plus the widest item text, "Save Program...", plus the right
  // padding.
  EXPECT_EQ(Look::kMenuCheckColumn + longest + Look::kMenuRightPadding, layout.Width());
  // Each y is taken at x 10. 4 and 23 are the first and last pixels of row 0, and 24 starts row 1.
  // 48 is in the separator, 80 in grayed Gone and 100 in Heading, none of which can be chosen, so
  // all give -1. 2 and 115 fall in the top and bottom margins.
  const struct {
    int y, row;
  } hits[] = {{4, 0}, {23, 0}, {24, 1}, {48, -1}, {60, 3}, {80, -1}, {100, -1}, {2, -1}, {115, -1}};
  for (const auto& hit : hits) EXPECT_EQ(hit.row, layout.RowAt(10, hit.y)) << hit.y;
  // Any x outside 0 to Width() − 1 gives -1.
  EXPECT_EQ(-1, layout.RowAt(-1, 10));
  EXPECT_EQ(-1, layout.RowAt(layout.Width(), 10));
}

TEST_F(PopupMenuTest, TheCheckMarkAndTheGrayedItemShow) {
  gfx::Surface shot;
  // The popup is painted while it is still open, since the window is gone once Track returns.
  Track([&](HWND p) {
    winapi::WindowPainter::Paint(*winapi::Desktop::Instance().Find(p), shot);
    winapi::PressKey(p, VK_ESCAPE);
  });
  // Counts pixels of exactly this colour in the row's 20-high band, from left up to but not
  // including right.
  const auto count = [&](int row, int left, int right, gfx::Color color) {
    int found = 0;
    for (int y = kRowTops[row]; y < kRowTops[row] + 20; ++y) {
      for (int x = left; x < right; ++x) found += shot.GetPixel(x, y) == color;
    }
    return found;
  };
  const int checkColumn = Look::kMenuCheckColumn;
  const int textRight = shot.Width() - 2;
  EXPECT_GT(count(1, 1, checkColumn, Look::kText), 5) << "Clean is checked";
  EXPECT_EQ(0, count(0, 1, checkColumn, Look::kText)) << "Default is not";
  EXPECT_GT(count(0, checkColumn, textRight, Look::kText), 0);
  // Gone's text has no normal-text pixels, only disabled ones, while Heading, though disabled, is
  // drawn in the normal text colour.
  EXPECT_EQ(0, count(4, checkColumn, textRight, Look::kText)) << "Gone is grey";
  EXPECT_GT(count(4, checkColumn, textRight, Look::kDisabledText), 0);
  EXPECT_GT(count(5, checkColumn, textRight, Look::kText), 0) << "a heading reads as text";
}

TEST(PopupPlacementTest, DropsFromTheAnchorAndStaysOnScreen) {
  const RECT screen{0, 0, 1280, 1024};
  // Below: the top is the anchor's bottom, 216, and the bottom is 216 + 100. Above: 966 + 100 =
  // 1066 passes 1024, so the menu ends at the anchor's top, 950. Right: 1200 + 150 passes 1280, so
  // left = 1280 − 150 = 1130. Left: −20 is pushed to 0. Too tall: 1000 fits neither side, so the
  // menu ends at the screen bottom, giving a top of 24. The width stays the given 150, not the
  // anchor's.
  const struct {
    const char* name;
    RECT anchor;
    int width, height;
    RECT expected;
  } cases[] = {
      {"below", {100, 200, 300, 216}, 150, 100, {100, 216, 250, 316}},
      {"above near the bottom", {100, 950, 300, 966}, 150, 100, {100, 850, 250, 950}},
      {"pulled in at the right", {1200, 200, 1260, 216}, 150, 100, {1130, 216, 1280, 316}},
      {"pushed in at the left", {-20, 200, 40, 216}, 150, 100, {0, 216, 150, 316}},
      {"too tall either way", {100, 50, 300, 66}, 150, 1000, {100, 24, 250, 1024}},
  };
  for (const auto& c : cases) {
    const RECT placed = winapi::PlacePopup(c.width, c.height, c.anchor, screen);
    EXPECT_EQ(c.expected.left, placed.left) << c.name;
    EXPECT_EQ(c.expected.top, placed.top) << c.name;
    EXPECT_EQ(c.expected.right, placed.right) << c.name;
    EXPECT_EQ(c.expected.bottom, placed.bottom) << c.name;
  }
}

}  // namespace
