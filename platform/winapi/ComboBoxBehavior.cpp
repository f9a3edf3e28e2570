#include "platform/winapi/ComboBoxBehavior.h"

#include <algorithm>
#include <cctype>
#include <cstring>

#include "platform/winapi/DefaultWindowProc.h"
#include "platform/winapi/Desktop.h"
#include "platform/winapi/DropDownListBehavior.h"
#include "platform/winapi/Look.h"
#include "platform/winapi/PopupPlacement.h"
#include "platform/winapi/WidgetPainter.h"
#include "platform/winapi/WinUser.h"

namespace winapi {

namespace {

bool SameIgnoringCase(const std::string& a, const char* b) {
  if (a.size() != std::strlen(b)) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(a[i])) !=
        std::tolower(static_cast<unsigned char>(b[i]))) {
      return false;
    }
  }
  return true;
}

}  // namespace

int ComboBoxBehavior::NextStartingWith(const std::vector<std::string>& items, int from,
                                       const std::string& typed) {
  if (typed.size() != 1) return -1;
  const int count = static_cast<int>(items.size());
  const int wanted = std::tolower(static_cast<unsigned char>(typed[0]));
  for (int step = 1; step <= count; ++step) {
    const int index = ((from + step) % count + count) % count;
    const std::string& text = items[index];
    if (!text.empty() && std::tolower(static_cast<unsigned char>(text[0])) == wanted) return index;
  }
  return -1;
}

bool ComboBoxBehavior::IsDropped() const { return Desktop::Instance().Find(mList) != nullptr; }

unsigned ComboBoxBehavior::Code(const Window& /*window*/) const {
  return IsDropped() ? kWantsAllKeys : kWantsArrows | kWantsChars;
}

// ---- Messages

LRESULT ComboBoxBehavior::Handle(Window& window, UINT message, WPARAM wParam, LPARAM lParam) {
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
      if (wParam == VK_DOWN || wParam == VK_UP) DropDown(window);
      return 0;
    case WM_CHAR:
      if (!ForwardToList(message, wParam, lParam) && wParam > 0 && wParam < 0x80) {
        const int index =
            NextStartingWith(mItems, mSelection, std::string(1, static_cast<char>(wParam)));
        if (index >= 0) Choose(window, index);
      }
      return 0;
    case WM_KILLFOCUS:
    case WM_ENABLE:
      if (IsDropped() && (message == WM_KILLFOCUS || !wParam)) CloseUp(window, -1);
      desktop.Invalidate(window);
      return 0;
    case WM_DESTROY:
      if (IsDropped()) CloseUp(window, -1, false);
      return 0;
    case WM_GETTEXT:
    case WM_GETTEXTLENGTH:
      window.SetText(mSelection >= 0 ? mItems[mSelection] : "");
      return DefaultWindowProc(window, message, wParam, lParam);
    default:
      return DefaultWindowProc(window, message, wParam, lParam);
  }
}

LRESULT ComboBoxBehavior::HandleListMessage(Window& window, UINT message, WPARAM wParam,
                                            LPARAM lParam) {
  const int count = static_cast<int>(mItems.size());
  switch (message) {
    case CB_ADDSTRING: {
      const char* pText = reinterpret_cast<const char*>(lParam);
      if (!pText) return CB_ERR;
      mItems.emplace_back(pText);
      Desktop::Instance().Invalidate(window);
      return count;
    }
    case CB_RESETCONTENT:
      if (IsDropped()) CloseUp(window, -1, false);
      mItems.clear();
      mSelection = -1;
      Desktop::Instance().Invalidate(window);
      return CB_OKAY;
    case CB_GETCOUNT:
      return count;
    case CB_GETCURSEL:
      return mSelection;
    case CB_SETCURSEL: {
      const auto index = static_cast<LRESULT>(static_cast<int>(wParam));
      mSelection = index >= 0 && index < count ? static_cast<int>(index) : -1;
      Desktop::Instance().Invalidate(window);
      return mSelection >= 0 ? mSelection : CB_ERR;
    }
    case CB_GETLBTEXT:
      return CopyItem(wParam, lParam);
    case CB_GETLBTEXTLEN: {
      const auto index = static_cast<int>(wParam);
      return index >= 0 && index < count ? static_cast<LRESULT>(mItems[index].size()) : CB_ERR;
    }
    case CB_FINDSTRINGEXACT:
      return FindExact(wParam, lParam);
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

LRESULT ComboBoxBehavior::FindExact(WPARAM start, LPARAM text) const {
  const char* pText = reinterpret_cast<const char*>(text);
  const int count = static_cast<int>(mItems.size());
  if (!pText || count == 0) return CB_ERR;
  // The search starts after start and wraps round to it; -1 (or any index
  // outside the list) searches the whole list from the top.
  const int after = static_cast<int>(start);
  const int first = after >= 0 && after < count ? after + 1 : 0;
  for (int step = 0; step < count; ++step) {
    const int index = (first + step) % count;
    if (SameIgnoringCase(mItems[index], pText)) return index;
  }
  return CB_ERR;
}

LRESULT ComboBoxBehavior::CopyItem(WPARAM index, LPARAM buffer) const {
  const auto at = static_cast<int>(index);
  char* pBuffer = reinterpret_cast<char*>(buffer);
  if (at < 0 || at >= static_cast<int>(mItems.size()) || !pBuffer) return CB_ERR;
  // As on Windows the buffer must hold the whole text: CB_GETLBTEXTLEN
  // tells how much.
  const std::string& text = mItems[at];
  std::memcpy(pBuffer, text.c_str(), text.size() + 1);
  return static_cast<LRESULT>(text.size());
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
  if (combo.IsDestroyed() || !combo.TakesInput()) return;
  const int rowHeight = Look::ListRowHeight(combo.Font());
  const int room = mDroppedHeight - combo.Height() - 2;
  const int maxRows = std::max(1, room / rowHeight);
  const int rows = std::clamp(static_cast<int>(mItems.size()), 1, maxRows);
  Desktop& desktop = Desktop::Instance();
  WindowSpec spec;
  spec.style = WS_POPUP | WS_VISIBLE;
  spec.owner = &combo.TopLevel();
  spec.font = combo.Font();
  spec.rect = PlacePopup(combo.Width(), rows * rowHeight + 2, combo.ScreenRect(), desktop.Screen());
  Window& list = desktop.Create(
      std::make_unique<DropDownListBehavior>(combo.Handle(), rows, rowHeight, mSelection), spec);
  mList = list.Handle();
  desktop.SetCapture(&list);
  desktop.Invalidate(combo);
}

void ComboBoxBehavior::CloseUp(Window& combo, int chosen, bool notify) {
  Desktop& desktop = Desktop::Instance();
  if (Window* pList = desktop.Find(mList)) desktop.Destroy(*pList);
  mList = nullptr;
  desktop.Invalidate(combo);
  if (!notify) return;
  NotifyParent(combo, CBN_CLOSEUP);
  if (chosen >= 0 && !combo.IsDestroyed()) Choose(combo, chosen);
}

void ComboBoxBehavior::Choose(Window& combo, int index) {
  if (index < 0 || index >= static_cast<int>(mItems.size())) return;
  mSelection = index;
  Desktop::Instance().Invalidate(combo);
  NotifyParent(combo, CBN_SELCHANGE);
}

void ComboBoxBehavior::OnKey(Window& combo, WPARAM key) {
  const int last = static_cast<int>(mItems.size()) - 1;
  if (key == VK_F4) {
    DropDown(combo);
    return;
  }
  if (last < 0) return;
  const int page = std::max(1, mDroppedHeight / Look::ListRowHeight(combo.Font()) - 1);
  int index = mSelection;
  switch (key) {
    case VK_UP:
    case VK_LEFT:
      index = std::max(0, mSelection - 1);
      break;
    case VK_DOWN:
    case VK_RIGHT:
      index = std::min(last, mSelection + 1);
      break;
    case VK_PRIOR:
      index = std::max(0, mSelection - page);
      break;
    case VK_NEXT:
      index = std::min(last, std::max(0, mSelection) + page);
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
  if (index != mSelection) Choose(combo, index);
}

void ComboBoxBehavior::Paint(const Window& window, WidgetPainter& painter,
                             const gfx::Rect& area) const {
  ControlState state;
  state.enabled = window.IsEnabled();
  state.focused = Desktop::Instance().Focus() == &window;
  state.pressed = IsDropped();
  painter.ComboField(area, mSelection >= 0 ? mItems[mSelection] : "", window.Font(), state);
}

}  // namespace winapi
