/*
 * Places a pop-up of the given size below its anchor, or above it, and clamps it inside the screen
 * rectangle.
 */
#include "platform/winapi/PopupPlacement.h"

#include <algorithm>

namespace winapi {

RECT PlacePopup(int width, int height, const RECT& anchor, const RECT& screen) {
  int x = anchor.left;
  int y = anchor.bottom;
  // The pop-up flips above only when it also fits there. For example, with anchor top 700, anchor
  // bottom 720, height 200 and screen bottom 768, y becomes 500.
  if (y + height > screen.bottom && anchor.top - height >= screen.top) y = anchor.top - height;
  y = std::max<int>(screen.top, std::min<int>(y, screen.bottom - height));
  x = std::max<int>(screen.left, std::min<int>(x, screen.right - width));
  return RECT{x, y, x + width, y + height};
}

}  // namespace winapi
