/*
 * Runs a drop-down list combo box. The entries live in mEntries, and the dropped list is a
 * separate popup window held only by its handle in mList. IsDropped asks the desktop for that
 * handle, so a list destroyed by any path reads as closed. While the list is open, key messages go
 * to it; while it is closed, OnKey and typed letters move the selection here. DropDown notifies
 * the parent and then creates the popup with the capture, while CloseUp destroys it, then notifies
 * and applies a choice.
 */
#include "platform/winapi/ComboBoxBehavior.h"

#include <algorithm>

#include "platform/winapi/DefaultWindowProc.h"
#include "platform/winapi/Desktop.h"
#include "platform/winapi/DropDownListBehavior.h"
#include "platform/winapi/Look.h"
#include "platform/winapi/PopupPlacement.h"
#include "platform/winapi/WidgetPainter.h"
#include "platform/winapi/WinUser.h"

namespace winapi {

// No handle is given out twice, so the handle of a destroyed list finds nothing.
bool ComboBoxBehavior::IsDropped() const { return Desktop::Instance().Find(mList) != nullptr; }

unsigned ComboBoxBehavior::Code(const Window& /*window*/) const {
  return IsDropped() ? kWantsAllKeys : kWantsArrows | kWantsChars;
}

// ---- Messages

LRESULT ComboBoxBehavior::Handle(Window& window, UINT message, WPARAM wParam, LPARAM lParam) {
  // Every message numbered from CB_ADDSTRING to CB_FINDSTRINGEXACT goes to HandleListMessage,
  // which answers CB_ERR to those it does not handle.
  if (message >= CB_ADDSTRING && message <= CB_FINDSTRINGEXACT) {
    return HandleListMessage(window, message, wParam, lParam);
  }
  Desktop& desktop = Desktop::Instance();
  switch (message) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
      desktop.SetFocus(&window);
      if (IsDropped()) {
        CloseUp(window, -1);
      } else if (!window.IsDestroyed()) {
        DropDown(window);
      }
      return 0;
    case WM_KEYDOWN:
      if (!ForwardToList(message, wParam, lParam)) OnKey(window, wParam);
      return 0;
    case WM_SYSKEYDOWN:
      if (ForwardToList(message, wParam, lParam)) return 0;
      // Alt with Up or Down only opens the list here; it never closes it.
      if (wParam == VK_DOWN || wParam == VK_UP) DropDown(window);
      return 0;
    case WM_CHAR:
      if (!ForwardToList(message, wParam, lParam)) {
        // Choose ignores any index outside the entries.
        Choose(window, mEntries.NextStartingWith(mEntries.Selection(), wParam));
      }
      return 0;
    case WM_KILLFOCUS:
    case WM_ENABLE:
      // WM_ENABLE closes the list only when the combo is being disabled (wParam zero);
      // WM_KILLFOCUS always closes it.
      if (IsDropped() && (message == WM_KILLFOCUS || !wParam)) CloseUp(window, -1);
      desktop.Invalidate(window);
      return 0;
    case WM_DESTROY:
      if (IsDropped()) CloseUp(window, -1, false);
      return 0;
    case WM_GETTEXT:
    case WM_GETTEXTLENGTH:
      // The window text is refreshed from the selected entry first, so the default procedure
      // copies that entry.
      window.SetText(mEntries.SelectedText());
      return DefaultWindowProc(window, message, wParam, lParam);
    default:
      return DefaultWindowProc(window, message, wParam, lParam);
  }
}

LRESULT ComboBoxBehavior::HandleListMessage(Window& window, UINT message, WPARAM wParam,
                                            LPARAM lParam) {
  Desktop& desktop = Desktop::Instance();
  switch (message) {
    case CB_ADDSTRING: {
      const LRESULT index = mEntries.Add(lParam);
      desktop.Invalidate(window);
      return index;
    }
    case CB_RESETCONTENT:
      // The list is closed silently first, since the open list shows the entries being cleared.
      if (IsDropped()) CloseUp(window, -1, false);
      mEntries.Clear();
      desktop.Invalidate(window);
      return CB_OKAY;
    case CB_GETCOUNT:
      return mEntries.Count();
    case CB_GETCURSEL:
      return mEntries.Selection();
    case CB_SETCURSEL:
      desktop.Invalidate(window);
      return mEntries.SetSelection(wParam);
    case CB_GETLBTEXT:
      return mEntries.CopyText(wParam, lParam);
    case CB_GETLBTEXTLEN:
      return mEntries.TextLength(wParam);
    case CB_FINDSTRINGEXACT:
      return mEntries.FindExact(wParam, lParam);
    case CB_SHOWDROPDOWN:
      if (wParam && !IsDropped()) DropDown(window);
      if (!wParam && IsDropped()) CloseUp(window, -1);
      return TRUE;
    case CB_GETDROPPEDSTATE:
      return IsDropped() ? TRUE : FALSE;
    default:
      return CB_ERR;
  }
}

// ---- The list

bool ComboBoxBehavior::ForwardToList(UINT message, WPARAM wParam, LPARAM lParam) {
  Window* pList = Desktop::Instance().Find(mList);
  if (!pList) return false;
  Desktop::Instance().Send(*pList, message, wParam, lParam);
  return true;
}

void ComboBoxBehavior::DropDown(Window& combo) {
  if (IsDropped()) return;
  NotifyParent(combo, CBN_DROPDOWN);
  // The parent's CBN_DROPDOWN handler may have destroyed or disabled the combo.
  if (combo.IsDestroyed() || !combo.TakesInput()) return;
  const int rowHeight = Look::ListRowHeight(combo.Font());
  const int room = mDroppedHeight - combo.Height() - 2;
  const int maxRows = std::max(1, room / rowHeight);
  // Example: a dropped height of 100, a 20-pixel field and rows of 16 give room 78 and at most 4
  // rows. Ten entries give 4 rows and a 66-pixel list, and no entries still give 1 row.
  const int rows = std::clamp(mEntries.Count(), 1, maxRows);
  Desktop& desktop = Desktop::Instance();
  WindowSpec spec;
  spec.style = WS_POPUP | WS_VISIBLE;
  spec.owner = &combo.TopLevel();
  spec.font = combo.Font();
  spec.rect = PlacePopup(combo.Width(), rows * rowHeight + 2, combo.ScreenRect(), desktop.Screen());
  Window& list = desktop.Create(
      std::make_unique<DropDownListBehavior>(combo.Handle(), rows, rowHeight, mEntries.Selection()),
      spec);
  mList = list.Handle();
  // The capture sends clicks outside the list to the list.
  desktop.SetCapture(&list);
  desktop.Invalidate(combo);
}

void ComboBoxBehavior::CloseUp(Window& combo, int chosen, bool notify) {
  Desktop& desktop = Desktop::Instance();
  if (Window* pList = desktop.Find(mList)) desktop.Destroy(*pList);
  // mList is cleared before the parent hears anything, so its handlers find the combo closed.
  mList = nullptr;
  desktop.Invalidate(combo);
  if (!notify) return;
  NotifyParent(combo, CBN_CLOSEUP);
  // The choice comes after CBN_CLOSEUP, and only if the combo is still alive.
  if (chosen >= 0 && !combo.IsDestroyed()) Choose(combo, chosen);
}

void ComboBoxBehavior::Choose(Window& combo, int index) {
  if (!mEntries.Contains(index)) return;
  mEntries.SetSelection(static_cast<WPARAM>(index));
  Desktop::Instance().Invalidate(combo);
  NotifyParent(combo, CBN_SELCHANGE);
}

void ComboBoxBehavior::OnKey(Window& combo, WPARAM key) {
  const int last = mEntries.Count() - 1;
  const int selection = mEntries.Selection();
  if (key == VK_F4) {
    DropDown(combo);
    return;
  }
  // F4 above opens the list even when it is empty; the other keys need an entry.
  if (last < 0) return;
  // The rows of the dropped height less one, at least 1: a height of 100 with rows of 16 gives 5.
  const int page = std::max(1, mDroppedHeight / Look::ListRowHeight(combo.Font()) - 1);
  int index = selection;
  switch (key) {
    case VK_UP:
    case VK_LEFT:
      index = std::max(0, selection - 1);
      break;
    case VK_DOWN:
    case VK_RIGHT:
      index = std::min(last, selection + 1);
      break;
    case VK_PRIOR:
      index = std::max(0, selection - page);
      break;
    case VK_NEXT:
      // A selection below zero pages from entry 0.
      index = std::min(last, std::max(0, selection) + page);
      break;
    case VK_HOME:
      index = 0;
      break;
    case VK_END:
      index = last;
      break;
    default:
      return;
  }
  // Unlike a choice from the dropped list, an unchanged selection here sends nothing.
  if (index != selection) Choose(combo, index);
}

void ComboBoxBehavior::Paint(const Window& window, WidgetPainter& painter,
                             const gfx::Rect& area) const {
  ControlState state;
  state.enabled = window.IsEnabled();
  state.focused = Desktop::Instance().Focus() == &window;
  // The field looks pressed while its list is open.
  state.pressed = IsDropped();
  painter.ComboField(area, mEntries.SelectedText(), window.Font(), state);
}

}  // namespace winapi
