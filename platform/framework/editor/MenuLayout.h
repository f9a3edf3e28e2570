#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/framework/editor/IPopupMenu.h"
#include "platform/graphics/Rect.h"

// Where the entries of a pop-up menu sit in its window, and where the window
// goes on the screen. A column on the left holds the check marks; a
// separator is a short row with a line across.
class MenuLayout {
 public:
  static constexpr int kItemHeight = 20;
  static constexpr int kSeparatorHeight = 9;
  static constexpr int kMargin = 4;
  static constexpr int kCheckColumn = 22;
  static constexpr int kRightPadding = 18;
  static constexpr int kMinWidth = 80;

  using Measure = std::function<int(const std::string&)>;

  // The menu is at least minWidth wide (the control it drops from) and wide
  // enough for its longest text as measure sizes it.
  MenuLayout(const IPopupMenu& menu, int minWidth, const Measure& measure);

  int Width() const { return mWidth; }
  int Height() const { return mHeight; }
  int NItems() const { return static_cast<int>(mRects.size()); }
  const gfx::Rect& ItemRect(int index) const { return mRects[index]; }

  // The item under x, y that can be chosen, or -1 (outside, on a separator,
  // a title or a disabled item).
  int ItemAt(int x, int y) const;
  // The next item from `from` in direction step (+1 or -1) that can be
  // chosen, wrapping around; -1 when there is none. from -1 starts at an end.
  int NextSelectable(int from, int step) const;

  // The menu's place on the screen: its top-left at the anchor's bottom-left,
  // moved above the anchor when it would leave the screen at the bottom, and
  // kept within the screen across.
  static gfx::Rect Place(int width, int height, const gfx::Rect& anchor, const gfx::Rect& screen);

 private:
  std::vector<gfx::Rect> mRects;
  std::vector<bool> mSelectable;
  int mWidth = 0;
  int mHeight = 0;
};
