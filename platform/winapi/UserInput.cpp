/*
 * Turns raw mouse and key events on a top-level window into posted window messages. MouseAt, Key
 * and Close only queue a closure through PostInput. When the queue runs that closure, the target
 * is resolved against the desktop's current capture, focus and window tree, so a window destroyed
 * in between is skipped.
 */
#include "platform/winapi/UserInput.h"

#include "platform/winapi/Desktop.h"
#include "platform/winapi/MessageQueue.h"
#include "platform/winapi/WinUser.h"

namespace winapi {

namespace {

bool Covers(const RECT& rect, POINT point) {
  return point.x >= rect.left && point.x < rect.right && point.y >= rect.top &&
         point.y < rect.bottom;
}

UINT MessageOf(UserInput::Mouse action) {
  switch (action) {
    case UserInput::Mouse::kDown:
      return WM_LBUTTONDOWN;
    case UserInput::Mouse::kDoubleClick:
      return WM_LBUTTONDBLCLK;
    case UserInput::Mouse::kUp:
      return WM_LBUTTONUP;
    case UserInput::Mouse::kRightDown:
      return WM_RBUTTONDOWN;
    case UserInput::Mouse::kRightUp:
      return WM_RBUTTONUP;
    case UserInput::Mouse::kWheel:
      return WM_MOUSEWHEEL;
    default:
      return WM_MOUSEMOVE;
  }
}

void Post(const Window& target, UINT message, WPARAM wParam, LPARAM lParam,
          const KeyState& keys = {}) {
  MSG posted{};
  posted.hwnd = target.Handle();
  posted.message = message;
  posted.wParam = wParam;
  posted.lParam = lParam;
  MessageQueue::ForCurrentThread().Post(posted, keys);
}

}  // namespace

void UserInput::MouseAt(HWND topLevel, Mouse action, int x, int y, int wheelSteps) {
  MessageQueue::ForCurrentThread().PostInput(
      [=] { RouteMouse(topLevel, action, x, y, wheelSteps); });
}

void UserInput::Key(HWND topLevel, WPARAM key, const KeyState& keys) {
  MessageQueue::ForCurrentThread().PostInput([=] { RouteKey(topLevel, key, keys); });
}

void UserInput::Close(HWND topLevel) {
  MessageQueue::ForCurrentThread().PostInput([=] {
    Window* pWindow = Desktop::Instance().Find(topLevel);
    // A window that takes no input ignores a close request, just as RouteMouse ignores its clicks.
    if (pWindow && pWindow->TakesInput()) Post(*pWindow, WM_SYSCOMMAND, SC_CLOSE, 0);
  });
}

Window* UserInput::WindowAt(Window& container, POINT screen) {
  // Children are tried in order and the first one that covers the point wins. Mouse-transparent
  // children are passed over, so the click goes to whatever lies below them.
  for (Window* pChild : container.Children()) {
    if (!pChild->IsVisible() || !Covers(pChild->ScreenRect(), screen)) continue;
    if (pChild->Behavior().TransparentToMouse(*pChild)) continue;
    // A disabled control takes no click, and it goes to nothing under it.
    if (!pChild->IsEnabled()) return &container;
    return WindowAt(*pChild, screen);
  }
  return &container;
}

void UserInput::RouteMouse(HWND topLevel, Mouse action, int x, int y, int wheelSteps) {
  Desktop& desktop = Desktop::Instance();
  Window* pTop = desktop.Find(topLevel);
  if (!pTop) return;
  const RECT outer = pTop->ScreenRect();
  // x and y are relative to the top-level window's outer rectangle, not to its client area.
  const POINT screen{outer.left + x, outer.top + y};
  const LPARAM screenPoint = MAKELPARAM(screen.x, screen.y);
  Window* pTarget = desktop.Capture();
  const bool press = action == Mouse::kDown || action == Mouse::kDoubleClick;
  // While capture is set, every event goes to the capturing window, even for points outside it,
  // and activation and the menu-bar check are skipped.
  if (!pTarget) {
    if (!pTop->TakesInput()) return;
    // A press activates its window first, but a pop-up is never activated, so clicking one leaves
    // its owner active.
    if (press && desktop.Active() != pTop && !pTop->Behavior().IsPopup()) {
      desktop.Activate(*pTop);
    }
    // A press in the menu-bar strip becomes WM_NCLBUTTONDOWN with HTMENU in screen coordinates;
    // moves and releases there are dropped.
    if (y < pTop->MenuBarHeight()) {
      if (press) Post(*pTop, WM_NCLBUTTONDOWN, HTMENU, screenPoint);
      return;
    }
    pTarget = WindowAt(*pTop, screen);
  }
  if (action == Mouse::kWheel) {
    // The wheel message carries screen coordinates and puts the delta in the high word: 2 steps
    // send 240.
    Post(*pTarget, WM_MOUSEWHEEL, MAKEWPARAM(0, wheelSteps * WHEEL_DELTA), screenPoint);
    return;
  }
  const RECT client = pTarget->ClientScreenRect();
  // Other messages carry client coordinates, so a capturing window receives negative values for
  // points to its left or above it.
  Post(*pTarget, MessageOf(action), 0, MAKELPARAM(screen.x - client.left, screen.y - client.top));
}

void UserInput::RouteKey(HWND topLevel, WPARAM key, const KeyState& keys) {
  Desktop& desktop = Desktop::Instance();
  const UINT message = keys.alt ? WM_SYSKEYDOWN : WM_KEYDOWN;
  Window* pCapture = desktop.Capture();
  // A pop-up holding capture takes the keys, whichever window they were typed against.
  if (pCapture && pCapture->Behavior().IsPopup()) {
    // A pop-up's own control (an edit in place) has its keys.
    Window* pFocus = desktop.Focus();
    Post(pFocus && pCapture->Contains(*pFocus) ? *pFocus : *pCapture, message, key, 0, keys);
    return;
  }
  Window* pTop = desktop.Find(topLevel);
  if (!pTop || !pTop->TakesInput()) return;
  Window* pFocus = desktop.Focus();
  // A key goes to the focused window when that window lies within this top-level window; otherwise
  // it goes to the top-level window itself.
  Post(pFocus && pTop->Contains(*pFocus) ? *pFocus : *pTop, message, key, 0, keys);
}

}  // namespace winapi
