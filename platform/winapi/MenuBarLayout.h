#pragma once

#include <string>
#include <vector>

#include "platform/graphics/Rect.h"
#include "platform/winapi/Menu.h"

namespace winapi {

// Where the titles of a menu bar sit, left to right across the top of its
// window, in the window's pixels.
class MenuBarLayout {
 public:
  explicit MenuBarLayout(const Menu& menu);

  int Count() const { return static_cast<int>(mRects.size()); }
  const std::vector<std::string>& Titles() const { return mTitles; }
  const std::vector<gfx::Rect>& Rects() const { return mRects; }
  // The title at x, y of the window; -1 when none.
  int TitleAt(int x, int y) const;
  // The title whose mnemonic the typed letter is; -1 when none.
  int TitleWithMnemonic(const std::string& typed) const;

 private:
  std::vector<std::string> mTitles;
  std::vector<gfx::Rect> mRects;
};

}  // namespace winapi
