#pragma once

#include <string>
#include <vector>

#include "platform/graphics/Rect.h"
#include "platform/winapi/Menu.h"

namespace winapi {

// Where the rows of a drop-down menu sit in its window: a column on the left
// for check marks, a short row with a line across for a separator. The menu
// is as wide as its longest text needs, and at least minWidth.
class MenuPopupLayout {
 public:
  explicit MenuPopupLayout(const Menu& menu, int minWidth = 0);

  int Width() const { return mWidth; }
  int Height() const { return mHeight; }
  int Count() const { return static_cast<int>(mRects.size()); }
  const gfx::Rect& RowRect(int index) const { return mRects[index]; }
  // The row at x, y that can be chosen; -1 when none.
  int RowAt(int x, int y) const;
  // The next row from `from` in direction step (+1 or -1) that can be chosen,
  // wrapping round; from -1 starts at an end. -1 when there is none.
  int NextSelectable(int from, int step) const;
  int RowWithMnemonic(const std::string& typed) const;

 private:
  std::vector<gfx::Rect> mRects;
  std::vector<bool> mSelectable;
  std::vector<std::string> mTexts;
  int mWidth = 0;
  int mHeight = 0;
};

}  // namespace winapi
