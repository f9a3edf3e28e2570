/*
 * Handles the keyboard for IsDialogMessageA. Handle gives WM_KEYDOWN to OnKey for Tab, Enter and
 * Escape, then WM_CHAR and WM_SYSCHAR to OnMnemonic, and dispatches whatever is left itself.
 * Commands go through Command, which sends WM_COMMAND with BN_CLICKED to the dialog right away
 * unless the matching child is disabled. Focus moves over the dialog's direct children in template
 * order, and FocusedChild maps a focused window nested deeper to the direct child that holds it.
 */
#include "platform/winapi/DialogNavigation.h"

#include <algorithm>
#include <vector>

#include "platform/winapi/ButtonBehavior.h"
#include "platform/winapi/Desktop.h"
#include "platform/winapi/DialogBehavior.h"
#include "platform/winapi/Mnemonic.h"
#include "platform/winapi/StaticBehavior.h"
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
  // Contains is checked first, so the climb from a nested focus, such as an edit inside a child,
  // always reaches a direct child of the dialog.
  if (!pFocus || pFocus == &dialog || !dialog.Contains(*pFocus)) return nullptr;
  while (pFocus->Parent() != &dialog) pFocus = pFocus->Parent();
  return pFocus;
}

}  // namespace

bool DialogNavigation::Handle(Window& dialog, const MSG& message, const KeyState& keys) {
  Window* pTarget = Desktop::Instance().Find(message.hwnd);
  // Messages for windows outside the dialog are left to the caller's loop.
  if (!pTarget || !dialog.Contains(*pTarget)) return false;
  if (message.message == WM_KEYDOWN && OnKey(dialog, *pTarget, message.wParam, keys)) return true;
  if (OnMnemonic(dialog, *pTarget, message)) return true;
  // Anything not consumed is translated and dispatched here and still reported as handled, so the
  // caller must not dispatch it again.
  TranslateMessage(&message);
  DispatchMessageA(&message);
  return true;
}

bool DialogNavigation::OnKey(Window& dialog, const Window& target, WPARAM key,
                             const KeyState& keys) {
  // Keys pressed with Ctrl or Alt are left to the control.
  if (keys.ctrl || keys.alt) return false;
  // A control flagged kWantsAllKeys keeps even Tab, Enter and Escape.
  if (target.Behavior().Code(target) & WindowBehavior::kWantsAllKeys) return false;
  switch (key) {
    case VK_TAB:
      Tab(dialog, keys.shift);
      return true;
    case VK_RETURN: {
      const Window* pFocus = FocusedChild(dialog);
      const bool onPushButton = pFocus && ButtonBehavior::IsPushButton(*pFocus);
      // Enter on a focused push button clicks that button; anywhere else it sends the default id.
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

bool DialogNavigation::OnMnemonic(Window& dialog, const Window& target, const MSG& message) {
  if (message.message != WM_CHAR && message.message != WM_SYSCHAR) return false;
  const unsigned code = target.Behavior().Code(target);
  const bool wantsChars = code & (WindowBehavior::kWantsChars | WindowBehavior::kWantsAllKeys);
  // In a control that takes characters, a plain WM_CHAR is typing, so only WM_SYSCHAR (Alt held)
  // is checked for a mnemonic there; codes 0 and 0x80 and above are never matched.
  if (message.message == WM_CHAR && wantsChars) return false;
  if (message.wParam == 0 || message.wParam >= 0x80) return false;
  const std::string typed(1, static_cast<char>(message.wParam));
  for (Window* pChild : dialog.Children()) {
    // Buttons, and statics without SS_NOPREFIX, carry mnemonics; the first visible, enabled child
    // in template order whose text matches wins.
    const bool labelled =
        pChild->BehaviorAs<ButtonBehavior>() ||
        (pChild->BehaviorAs<StaticBehavior>() && !(pChild->Style() & SS_NOPREFIX));
    if (!labelled || !pChild->IsVisible() || !pChild->IsEnabled()) continue;
    if (!Mnemonic::Parse(pChild->Text()).Matches(typed)) continue;
    Activate(dialog, *pChild);
    return true;
  }
  return false;
}

void DialogNavigation::Activate(Window& dialog, Window& control) {
  Desktop& desktop = Desktop::Instance();
  // A push button sends its command, a check box gets the focus and then a click, and any other
  // control passes the focus on to the next tab stop.
  if (ButtonBehavior::IsPushButton(control)) {
    Command(dialog, control.Id());
  } else if (ButtonBehavior::IsCheckBox(control)) {
    desktop.SetFocus(&control);
    desktop.Send(control, BM_CLICK, 0, 0);
  } else {
    // A label (or a group box) names the control after it.
    const std::vector<Window*>& order = dialog.Children();
    const auto at = std::find(order.begin(), order.end(), &control);
    // The search starts at the matched control itself and goes forward in template order; with no
    // tab stop after it, the focus stays where it is.
    const auto next =
        std::find_if(at, order.end(), [](Window* pWindow) { return IsTabStop(*pWindow); });
    if (next != order.end()) desktop.SetFocus(*next);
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
  // A disabled button swallows the command; when no child has the id, as with IDOK and no OK
  // button, WM_COMMAND is still sent with a null lParam.
  if (pButton && !pButton->IsEnabled()) return;
  Desktop::Instance().Send(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
                           reinterpret_cast<LPARAM>(pButton ? pButton->Handle() : nullptr));
}

}  // namespace winapi
