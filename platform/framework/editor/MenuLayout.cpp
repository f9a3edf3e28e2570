/*
 * Stacks the menu's rows top to bottom from the margin, sizes the window from the rows and the
 * widest text, and answers hit tests and keyboard stepping over the rows that can be chosen.
 */
#include "platform/framework/editor/MenuLayout.h"

#include <algorithm>

MenuLayout::MenuLayout(const IPopupMenu& menu, int minWidth, const Measure& measure) {
  int textWidth = 0;
  int y = kMargin;
  for (int i = 0; i < menu.GetNItems(); ++i) {
    const IPopupMenuItem* pItem = menu.GetItem(i);
    const int height = pItem->GetIsSeparator() ? kSeparatorHeight : kItemHeight;
    if (!pItem->GetIsSeparator()) textWidth = std::max(textWidth, measure(pItem->GetText()));
    // Left and right stay 0 here because the width is known only once every text has been
    // measured.
    mRects.push_back(gfx::Rect{0, y, 0, y + height});
    mSelectable.push_back(pItem->GetEnabled());
    y += height;
  }
  // With minWidth 50 and a widest text of 100: max(50, 80, 22 + 100 + 18) = 140.
  mWidth = std::max({minWidth, kMinWidth, kCheckColumn + textWidth + kRightPadding});
  // Two items around a separator: 4 + 20 + 9 + 20 + 4 = 57.
  mHeight = y + kMargin;
  for (gfx::Rect& rect : mRects) {
    // Rows span the width inset by one pixel on each side.
    rect.left = 1;
    rect.right = mWidth - 1;
  }
}

int MenuLayout::ItemAt(int x, int y) const {
  // x is tested against the whole window width, and y above the first row or below the last finds
  // no row.
  if (x < 0 || x >= mWidth) return -1;
  for (int i = 0; i < NItems(); ++i) {
    if (y >= mRects[i].top && y < mRects[i].bottom) return mSelectable[i] ? i : -1;
  }
  return -1;
}

int MenuLayout::NextSelectable(int from, int step) const {
  const int n = NItems();
  if (n == 0) return -1;
  int index = from;
  // A from outside the list starts just beyond the end facing step, so the first try is item 0
  // going down or item n - 1 going up.
  if (index < 0 || index >= n) index = step > 0 ? -1 : n;
  for (int tried = 0; tried < n; ++tried) {
    // The double modulo keeps the index non-negative: index 0 with step -1 and n 3 gives ((-1 % 3)
    // + 3) % 3 = 2.
    index = ((index + step) % n + n) % n;
    if (mSelectable[index]) return index;
  }
  return -1;
}

gfx::Rect MenuLayout::Place(int width, int height, const gfx::Rect& anchor,
                            const gfx::Rect& screen) {
  int x = anchor.left;
  int y = anchor.bottom;
  // The menu moves above the anchor only when it fits there.
  if (y + height > screen.bottom && anchor.top - height >= screen.top) y = anchor.top - height;
  // It is then clamped into the screen vertically and horizontally, with the top and left edges
  // winning when the menu is larger than the screen.
  y = std::max(screen.top, std::min(y, screen.bottom - height));
  x = std::max(screen.left, std::min(x, screen.right - width));
  return gfx::Rect{x, y, x + width, y + height};
}
