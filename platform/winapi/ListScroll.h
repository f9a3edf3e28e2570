#pragma once

#include "platform/graphics/Rect.h"
#include "platform/winapi/WinTypes.h"

namespace winapi {

// The rows of a list in a framed box that shows rows of them at a time
// (an open drop-down list, a list box): which row is first in view, where a
// row sits, and how the wheel, the keys and the scroll bar that WidgetPainter
// draws beside a list too long for its box move them. count is the list's
// length, which its owner keeps.
class ListScroll {
 public:
  ListScroll(int rows, int rowHeight) : mRows(rows), mRowHeight(rowHeight) {}

  int Rows() const { return mRows; }
  int RowHeight() const { return mRowHeight; }
  int First() const { return mFirst; }

  // The row's rectangle in the box, for a row in view.
  RECT RowRect(const gfx::Rect& box, int index, int count) const;
  // The row at x, y of the box; -1 off the rows.
  int RowAt(const gfx::Rect& box, int x, int y, int count) const;
  // Answers whether the view moved.
  bool ScrollTo(int first, int count);
  bool ScrollIntoView(int index, int count);
  // The row that Up, Down, Page Up, Page Down, Home or End go to from
  // current; -1 for any other key or an empty list.
  int RowForKey(WPARAM key, int current, int count) const;
  // The wheel scrolls, three rows a notch; a press in the scroll bar's track
  // pages, the thumb drags. True when the message was one of those, which
  // it then handled; *pMoved tells whether the view moved.
  bool OnScrollMessage(const gfx::Rect& box, UINT message, WPARAM wParam, LPARAM lParam, int count,
                       bool* pMoved);

 private:
  bool OnScrollBar(const gfx::Rect& box, UINT message, LPARAM point, int count, bool* pMoved);

  int mRows;
  int mRowHeight;
  int mFirst = 0;
  bool mDraggingThumb = false;
  int mDragOffset = 0;
};

}  // namespace winapi
