/*
 * Keeps the first row in view of a scrolling list and maps between rows, pixels, keys and
 * scroll-bar input. Rows sit one pixel inside the box, each mRowHeight tall, and end at the scroll
 * track's left edge when the list is longer than the rows shown. ScrollTo is the only place mFirst
 * changes, clamped so that the last page stays full. A thumb drag keeps its state from press to
 * release.
 */
#include "platform/winapi/ListScroll.h"

#include <algorithm>

#include "platform/winapi/WidgetPainter.h"
#include "platform/winapi/WinUser.h"

namespace winapi {

RECT ListScroll::RowRect(const gfx::Rect& box, int index, int count) const {
  const int row = index - mFirst;
  const int right = count > mRows ? WidgetPainter::ScrollTrack(box).left : box.right - 1;
  return RECT{box.left + 1, box.top + 1 + row * mRowHeight, right,
              box.top + 1 + (row + 1) * mRowHeight};
}

int ListScroll::RowAt(const gfx::Rect& box, int x, int y, int count) const {
  // The right edge is that of the first row in view, so clicks on the scroll bar give -1.
  if (x < box.left || x >= RowRect(box, mFirst, count).right || y < box.top + 1) return -1;
  const int row = (y - box.top - 1) / mRowHeight;
  const int index = mFirst + row;
  return row < mRows && index < count ? index : -1;
}

bool ListScroll::ScrollTo(int first, int count) {
  // With 10 entries and 4 rows, first stays within 0 to 6; fewer entries than rows keep it at 0.
  const int clamped = std::clamp(first, 0, std::max(0, count - mRows));
  if (clamped == mFirst) return false;
  mFirst = clamped;
  return true;
}

bool ListScroll::ScrollIntoView(int index, int count) {
  if (index < 0) return false;
  if (index < mFirst) return ScrollTo(index, count);
  if (index >= mFirst + mRows) return ScrollTo(index - mRows + 1, count);
  return false;
}

bool ListScroll::OnScrollMessage(const gfx::Rect& box, UINT message, WPARAM wParam, LPARAM lParam,
                                 int count, bool* pMoved) {
  if (message != WM_MOUSEWHEEL) return OnScrollBar(box, message, lParam, count, pMoved);
  *pMoved = ScrollTo(mFirst - 3 * (static_cast<short>(HIWORD(wParam)) / WHEEL_DELTA), count);
  return true;
}

int ListScroll::RowForKey(WPARAM key, int current, int count) const {
  const int last = count - 1;
  if (last < 0) return -1;
  switch (key) {
    case VK_UP:
      return std::max(0, current - 1);
    case VK_DOWN:
      return std::min(last, current + 1);
    case VK_PRIOR:
      return std::max(0, current - (mRows - 1));
    case VK_NEXT:
      // From no selection (-1), Up and Down give row 0 and Page Down counts from 0.
      return std::min(last, std::max(0, current) + (mRows - 1));
    case VK_HOME:
      return 0;
    case VK_END:
      return last;
    default:
      return -1;
  }
}

bool ListScroll::OnScrollBar(const gfx::Rect& box, UINT message, LPARAM point, int count,
                             bool* pMoved) {
  *pMoved = false;
  // A list that fits has no scroll bar, so its messages are left to the caller.
  if (count <= mRows) return false;
  const int x = static_cast<short>(LOWORD(point));
  const int y = static_cast<short>(HIWORD(point));
  const gfx::Rect track = WidgetPainter::ScrollTrack(box);
  const gfx::Rect thumb = WidgetPainter::ScrollThumb(box, mFirst, mRows, count);
  switch (message) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
      if (x < track.left || x >= track.right || y < track.top || y >= track.bottom) return false;
      if (y < thumb.top) {
        *pMoved = ScrollTo(mFirst - mRows, count);
      } else if (y >= thumb.bottom) {
        *pMoved = ScrollTo(mFirst + mRows, count);
      } else {
        mDraggingThumb = true;
        mDragOffset = y - thumb.top;
      }
      return true;
    case WM_MOUSEMOVE: {
      if (!mDraggingThumb) return false;
      const int travel = track.Height() - thumb.Height();
      if (travel > 0)
        *pMoved = ScrollTo((y - mDragOffset - track.top) * (count - mRows) / travel, count);
      return true;
    }
    case WM_LBUTTONUP:
      if (!mDraggingThumb) return false;
      mDraggingThumb = false;
      return true;
    default:
      return false;
  }
}

}  // namespace winapi
