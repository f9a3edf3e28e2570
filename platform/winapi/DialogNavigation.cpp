#include "platform/winapi/DialogNavigation.h"

#include <algorithm>
#include <vector>

#include "platform/winapi/ButtonBehavior.h"
#include "platform/winapi/Desktop.h"
#include "platform/winapi/DialogBehavior.h"
#include "platform/winapi/WinUser.h"

namespace winapi {

namespace {

bool IsTabStop(const Window& window) {
  return (window.Style() & WS_TABSTOP) && window.IsVisible() && window.IsEnabled();
}

Window* ChildWithId(const Window& dialog, int id) {
  for (Window* pChild : dialog.Children()) {
    if (pChild->Id() == static_cast<WORD>(id)) return pChild;
  }
  return nullptr;
}

// The child of dialog that holds the focus, or null.
Window* FocusedChild(const Window& dialog) {
  Window* pFocus = Desktop::Instance().Focus();
  if (!pFocus || pFocus == &dialog || !dialog.Contains(*pFocus)) return nullptr;
  while (pFocus->Parent() != &dialog) pFocus = pFocus->Parent();
  return pFocus;
}

}  // namespace

bool DialogNavigation::Handle(Window& dialog, const MSG& message, const KeyState& keys) {
  Window* pTarget = Desktop::Instance().Find(message.hwnd);
  if (!pTarget || !dialog.Contains(*pTarget)) return false;
  if (message.message == WM_KEYDOWN && OnKey(dialog, *pTarget, message.wParam, keys)) return true;
  TranslateMessage(&message);
  DispatchMessageA(&message);
  return true;
}

bool DialogNavigation::OnKey(Window& dialog, const Window& target, WPARAM key,
                             const KeyState& keys) {
  if (keys.ctrl || keys.alt) return false;
  if (target.Behavior().Code(target) & WindowBehavior::kWantsAllKeys) return false;
  switch (key) {
    case VK_TAB:
      Tab(dialog, keys.shift);
      return true;
    case VK_RETURN: {
      const Window* pFocus = FocusedChild(dialog);
      const bool onPushButton = pFocus && ButtonBehavior::IsPushButton(*pFocus);
      Command(dialog, onPushButton ? pFocus->Id() : DialogBehavior::DefaultId(dialog));
      return true;
    }
    case VK_ESCAPE:
      Command(dialog, IDCANCEL);
      return true;
    default:
      return false;
  }
}

void DialogNavigation::Tab(Window& dialog, bool backwards) {
  std::vector<Window*> order = dialog.Children();
  if (backwards) std::reverse(order.begin(), order.end());
  const Window* pFocus = FocusedChild(dialog);
  const auto current = std::find(order.begin(), order.end(), pFocus);
  // From just after the focus (from the start without one), wrapping round.
  const size_t start = current == order.end() ? 0 : (current - order.begin()) + 1;
  for (size_t step = 0; step < order.size(); ++step) {
    Window* pCandidate = order[(start + step) % order.size()];
    if (IsTabStop(*pCandidate)) {
      Desktop::Instance().SetFocus(pCandidate);
      return;
    }
  }
}

void DialogNavigation::Command(Window& dialog, int id) {
  const Window* pButton = ChildWithId(dialog, id);
  if (pButton && !pButton->IsEnabled()) return;
  Desktop::Instance().Send(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
                           reinterpret_cast<LPARAM>(pButton ? pButton->Handle() : nullptr));
}

}  // namespace winapi
