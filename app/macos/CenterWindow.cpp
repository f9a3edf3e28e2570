/*
 * Centres a window on the screen without resizing it, first climbing from a child view to the
 * top-level window that holds it.
 */
#include "app/macos/AppResources.h"

namespace {

// The top-level window that holds a view; a window is its own.
HWND WindowOf(HWND handle) {
  HWND window = handle;
  // Climbs while the style has WS_CHILD; a child without a parent stops the climb at itself.
  while (static_cast<DWORD>(GetWindowLongA(window, GWL_STYLE)) & WS_CHILD) {
    const HWND parent = GetParent(window);
    if (!parent) break;
    window = parent;
  }
  return window;
}

}  // namespace

void CenterWindow(HWND handle) {
  if (!handle) return;
  const HWND window = WindowOf(handle);
  RECT rect{};
  if (!GetWindowRect(window, &rect)) return;
  const int width = rect.right - rect.left;
  const int height = rect.bottom - rect.top;
  MoveWindow(window, (GetSystemMetrics(SM_CXSCREEN) - width) / 2,
             (GetSystemMetrics(SM_CYSCREEN) - height) / 2, width, height, TRUE);
}
