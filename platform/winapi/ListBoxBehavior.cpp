/*
 * Implements a list box's window procedure over an ItemList of entries and a ListScroll for the
 * view. Handle passes the LB_ messages to HandleListMessage, which changes entries or selection
 * without notifying. It next lets ListScroll take wheel and scroll-bar messages. It turns clicks,
 * keys and typed characters into Select, which scrolls the entry into view, repaints and, with
 * LBS_NOTIFY, tells the parent. Paint draws the rows from the first in view.
 */
#include "platform/winapi/ListBoxBehavior.h"

#include "platform/winapi/DefaultWindowProc.h"
#include "platform/winapi/Desktop.h"
#include "platform/winapi/WidgetPainter.h"
#include "platform/winapi/WinUser.h"

namespace winapi {

namespace {

// The whole window, frame included, at its own origin; ListScroll sets rows one pixel inside it.
gfx::Rect BoxOf(const Window& window) { return gfx::Rect{0, 0, window.Width(), window.Height()}; }

}  // namespace

unsigned ListBoxBehavior::Code(const Window& /*window*/) const {
  // Claims arrow keys and typed characters for the list.
  return kWantsArrows | kWantsChars;
}

RECT ListBoxBehavior::RowRect(const Window& window, int index) const {
  return mScroll.RowRect(BoxOf(window), index, mEntries.Count());
}

void ListBoxBehavior::Select(Window& window, int index, bool clicked) {
  // A -1 from RowForKey or NextStartingWith (no such row, or an empty list) ends here.
  if (!mEntries.Contains(index)) return;
  mScroll.ScrollIntoView(index, mEntries.Count());
  Desktop::Instance().Invalidate(window);
  // Choosing the current entry again by key neither changes nor notifies; a click always notifies.
  if (index == mEntries.Selection() && !clicked) return;
  mEntries.SetSelection(static_cast<WPARAM>(index));
  if (window.Style() & LBS_NOTIFY) NotifyParent(window, LBN_SELCHANGE);
}

void ListBoxBehavior::OnPress(Window& window, UINT message, LPARAM point) {
  Desktop::Instance().SetFocus(&window);
  const int index = mScroll.RowAt(BoxOf(window), static_cast<short>(LOWORD(point)),
                                  static_cast<short>(HIWORD(point)), mEntries.Count());
  if (index < 0) return;
  Select(window, index, true);
  // The parent may destroy the box on LBN_SELCHANGE, so that is checked before the second notice.
  if (message == WM_LBUTTONDBLCLK && (window.Style() & LBS_NOTIFY) && !window.IsDestroyed()) {
    NotifyParent(window, LBN_DBLCLK);
  }
}

LRESULT ListBoxBehavior::Handle(Window& window, UINT message, WPARAM wParam, LPARAM lParam) {
  // Takes LB_ADDSTRING through LB_GETCOUNT as one block of message values; any in it not handled
  // answers LB_ERR.
  if (message >= LB_ADDSTRING && message <= LB_GETCOUNT) {
    return HandleListMessage(window, message, wParam, lParam);
  }
  bool moved = false;
  // Scroll messages come first, so a press on the scroll bar never selects an entry.
  if (mScroll.OnScrollMessage(BoxOf(window), message, wParam, lParam, mEntries.Count(), &moved)) {
    if (moved) Desktop::Instance().Invalidate(window);
    return 0;
  }
  switch (message) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
      OnPress(window, message, lParam);
      return 0;
    case WM_KEYDOWN:
      Select(window, mScroll.RowForKey(wParam, mEntries.Selection(), mEntries.Count()), false);
      return 0;
    case WM_CHAR:
      Select(window, mEntries.NextStartingWith(mEntries.Selection(), wParam), false);
      return 0;
    default:
      return DefaultWindowProc(window, message, wParam, lParam);
  }
}

LRESULT ListBoxBehavior::HandleListMessage(Window& window, UINT message, WPARAM wParam,
                                           LPARAM lParam) {
  Desktop& desktop = Desktop::Instance();
  switch (message) {
    case LB_ADDSTRING: {
      const LRESULT index = mEntries.Add(lParam);
      desktop.Invalidate(window);
      return index;
    }
    case LB_RESETCONTENT:
      mEntries.Clear();
      // A count of 0 brings the first row back to 0.
      mScroll.ScrollTo(0, 0);
      desktop.Invalidate(window);
      return 0;
    case LB_GETCOUNT:
      return mEntries.Count();
    case LB_GETCURSEL:
      return mEntries.Selection();
    case LB_SETCURSEL: {
      const LRESULT selection = mEntries.SetSelection(wParam);
      // A selection of -1 scrolls nothing.
      mScroll.ScrollIntoView(static_cast<int>(selection), mEntries.Count());
      desktop.Invalidate(window);
      return selection;
    }
    case LB_GETTEXT:
      return mEntries.CopyText(wParam, lParam);
    case LB_GETTEXTLEN:
      return mEntries.TextLength(wParam);
    default:
      return LB_ERR;
  }
}

void ListBoxBehavior::Paint(const Window& window, WidgetPainter& painter,
                            const gfx::Rect& area) const {
  painter.ListRows(area, mEntries.Items(), mScroll.First(), mEntries.Selection(),
                   mScroll.RowHeight(), window.Font());
}

}  // namespace winapi
