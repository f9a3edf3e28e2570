/*
 * Answers questions about one window of the model by walking its chain of parents. Visibility and
 * input hold only when every window up the chain agrees. A child's screen rectangle is built by
 * adding its own rectangle to each parent's client origin in turn, and a top-level window's menu
 * bar pushes that origin down. RectInTopLevel turns such a screen rectangle into coordinates on
 * the top-level window's own surface.
 */
#include "platform/winapi/Window.h"

#include <algorithm>

#include "platform/winapi/Look.h"
#include "platform/winapi/WinUser.h"

namespace winapi {

Window::Window(HWND handle, DWORD thread, std::unique_ptr<WindowBehavior> behavior)
    : mHandle(handle), mThread(thread), mBehavior(std::move(behavior)) {}

Window::~Window() = default;

bool Window::IsVisible() const { return (mStyle & WS_VISIBLE) != 0; }

bool Window::IsShown() const {
  // Walks from this window up through its parents, so one hidden ancestor hides it.
  for (const Window* window = this; window; window = window->mParent) {
    if (!window->IsVisible()) return false;
  }
  return true;
}

bool Window::IsEnabled() const { return (mStyle & WS_DISABLED) == 0; }

bool Window::TakesInput() const {
  for (const Window* window = this; window; window = window->mParent) {
    // A destroyed window anywhere in the chain also refuses input; the window must then also be
    // shown, which takes a second walk.
    if (!window->IsEnabled() || window->mDestroyed) return false;
  }
  return IsShown();
}

void Window::RemoveChild(const Window& child) {
  // Erase-remove drops every entry equal to this pointer; a window that is not a child leaves the
  // list unchanged.
  mChildren.erase(std::remove(mChildren.begin(), mChildren.end(), &child), mChildren.end());
}

Window& Window::TopLevel() {
  Window* window = this;
  while (window->mParent) window = window->mParent;
  return *window;
}

const Window& Window::TopLevel() const {
  const Window* window = this;
  while (window->mParent) window = window->mParent;
  return *window;
}

bool Window::Contains(const Window& other) const {
  // Walks up from other rather than down from this, so a window contains itself.
  for (const Window* window = &other; window; window = window->mParent) {
    if (window == this) return true;
  }
  return false;
}

int Window::MenuBarHeight() const {
  return IsTopLevel() && mMenu && !mMenuBarElsewhere ? Look::kMenuBarHeight : 0;
}

RECT Window::ScreenRect() const {
  // Recursive: with a parent at screen (100,50) and a 20-pixel menu bar, the client top is 70, so
  // a child at (10,20,60,40) lands at (110,90,160,110).
  if (!mParent) return mRect;
  const RECT client = mParent->ClientScreenRect();
  return RECT{client.left + mRect.left, client.top + mRect.top, client.left + mRect.right,
              client.top + mRect.bottom};
}

RECT Window::ClientScreenRect() const {
  const RECT outer = ScreenRect();
  // Only the top moves; the client area is as wide as the window.
  return RECT{outer.left, outer.top + MenuBarHeight(), outer.right, outer.bottom};
}

gfx::Rect Window::RectInTopLevel() const {
  const RECT outer = ScreenRect();
  // Example: a control at screen (110,90) in a top-level at (100,50) lies at (10,40) on its
  // surface.
  const RECT top = TopLevel().ScreenRect();
  return gfx::Rect{outer.left - top.left, outer.top - top.top, outer.right - top.left,
                   outer.bottom - top.top};
}

}  // namespace winapi
