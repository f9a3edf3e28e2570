/*
 * Checks MenuLayout. It stacks a pop-up menu's items in rows and sizes the menu to its longest
 * text or a minimum width. It finds the item under a point and steps the keyboard selection past
 * items that cannot be chosen. It also places the menu against an anchor on a screen. Text widths
 * come from a function passed in, here seven pixels a character.
 */
#include "platform/framework/editor/MenuLayout.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace gfx {
// Lets GoogleTest print a Rect readably in failure messages.
inline void PrintTo(const Rect& r, std::ostream* out) {
  *out << "rect(" << r.left << ", " << r.top << ", " << r.right << ", " << r.bottom << ")";
}
}  // namespace gfx

namespace {

// Seven pixels a character keeps the arithmetic readable.
int SevenPerChar(const std::string& text) { return 7 * static_cast<int>(text.size()); }

IPopupMenu SampleMenu() {
  IPopupMenu menu;
  menu.AddItem("Default");                               // 0: rows 4..24
  menu.AddItem("Clean", -1, IPopupMenuItem::kChecked);   // 1: 24..44
  menu.AddSeparator();                                   // 2: 44..53
  menu.AddItem("Save Program...");                       // 3: 53..73
  menu.AddItem("Gone", -1, IPopupMenuItem::kDisabled);   // 4: 73..93
  menu.AddItem("Heading", -1, IPopupMenuItem::kTitle);   // 5: 93..113
  return menu;
}

TEST(MenuLayoutTest, StacksRowsAndFitsTheLongestText) {
  const MenuLayout layout(SampleMenu(), 0, SevenPerChar);
  // Rows run from the top margin at 4 down to 113, and a margin of 4 below gives 117.
  EXPECT_EQ(layout.Height(), 117);
  // "Save Program..." is 15 characters.
  EXPECT_EQ(layout.Width(), MenuLayout::kCheckColumn + 105 + MenuLayout::kRightPadding);
  EXPECT_EQ(layout.ItemRect(2).top, 44);
  EXPECT_EQ(layout.ItemRect(2).bottom, 53);
  EXPECT_EQ(layout.ItemRect(3).top, 53);
  // A minimum width wider than the text wins.
  EXPECT_EQ(MenuLayout(SampleMenu(), 200, SevenPerChar).Width(), 200) << "as wide as its control";
}

TEST(MenuLayoutTest, OnlySelectableItemsAreHit) {
  const MenuLayout layout(SampleMenu(), 0, SevenPerChar);
  const struct {
    int x, y, item;
  } hits[] = {
      {10, 4, 0},   {10, 23, 0},  {10, 24, 1}, {10, 48, -1} /* separator */,
      {10, 60, 3},  {10, 80, -1} /* disabled */, {10, 100, -1} /* title */,
      {10, 2, -1} /* margin */,   {10, 115, -1}, {-1, 10, -1}, {layout.Width(), 10, -1},
  };
  // Rows are half-open, so y 23 is still item 0 and y 24 already item 1; x must lie from 0 up to,
  // but not including, the width.
  for (const auto& hit : hits) {
    EXPECT_EQ(layout.ItemAt(hit.x, hit.y), hit.item) << hit.x << ", " << hit.y;
  }
}

TEST(MenuLayoutTest, KeyboardStepsSkipWhatCannotBeChosenAndWrap) {
  const MenuLayout layout(SampleMenu(), 0, SevenPerChar);
  const struct {
    int from, step, next;
  } steps[] = {{-1, 1, 0}, {0, 1, 1}, {1, 1, 3}, {3, 1, 0}, {-1, -1, 3}, {0, -1, 3}, {3, -1, 1}};
  // Forward from -1 the first choosable item is 0; from 1 the separator is skipped to 3; from 3
  // the disabled and title items are passed and the walk wraps to 0; backward from -1 it finds the
  // last choosable item, 3.
  for (const auto& s : steps) {
    EXPECT_EQ(layout.NextSelectable(s.from, s.step), s.next) << s.from << " by " << s.step;
  }
  IPopupMenu nothing;
  nothing.AddSeparator();
  // With nothing choosable the answer is -1.
  EXPECT_EQ(MenuLayout(nothing, 0, SevenPerChar).NextSelectable(-1, 1), -1);
}

TEST(MenuLayoutTest, DropsFromTheAnchorAndStaysOnScreen) {
  const gfx::Rect screen{0, 0, 1280, 1024};
  const struct {
    const char* name;
    gfx::Rect anchor;
    int width, height;
    gfx::Rect expected;
  } cases[] = {
      {"below", {100, 200, 300, 216}, 150, 100, {100, 216, 250, 316}},
      {"above near the bottom", {100, 950, 300, 966}, 150, 100, {100, 850, 250, 950}},
      {"pulled in at the right", {1200, 200, 1260, 216}, 150, 100, {1130, 216, 1280, 316}},
      {"pushed in at the left", {-20, 200, 40, 216}, 150, 100, {0, 216, 150, 316}},
      {"too tall either way", {100, 50, 300, 66}, 150, 1000, {100, 24, 250, 1024}},
  };
  // Near the bottom 966 + 100 passes 1024, so the menu goes above and ends at the anchor's top,
  // 950; at the right 1200 + 150 passes 1280, so it shifts to end at 1280; the 1000-high menu fits
  // neither way and ends at the screen's bottom.
  for (const auto& c : cases) {
    EXPECT_EQ(MenuLayout::Place(c.width, c.height, c.anchor, screen), c.expected) << c.name;
  }
}

}  // namespace
