/*
 * Turns mouse messages on a popup into hover, press-outside and choice calls. A press inside, or a
 * move over a row, arms the popup. Only an armed popup chooses on release, so a release alone,
 * with no earlier press or row hover, chooses nothing.
 */
#include "platform/winapi/PopupBehavior.h"

#include "platform/winapi/WinUser.h"
#include "platform/winapi/Window.h"

namespace winapi {

bool PopupBehavior::HandleMouse(Window& window, UINT message, LPARAM lParam) {
  // Coordinates in lParam are signed 16-bit values, so they are cast through short. A low word of
  // 65535 gives x = -1, which counts as outside.
  const int x = static_cast<short>(LOWORD(lParam));
  const int y = static_cast<short>(HIWORD(lParam));
  const bool inside = x >= 0 && y >= 0 && x < window.ClientWidth() && y < window.ClientHeight();
  const RECT client = window.ClientScreenRect();
  const POINT screen{client.left + x, client.top + y};
  switch (message) {
    case WM_MOUSEMOVE: {
      const int row = inside ? RowAt(window, x, y) : -1;
      if (row >= 0) mArmed = true;
      Hover(window, row);
      PointerAt(window, screen);
      return true;
    }
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDOWN:
      if (!inside) {
        PressOutside(window, screen);
        return true;
      }
      // A right press on a popup that doesn't choose with the right button is swallowed without
      // arming.
      if (message == WM_RBUTTONDOWN && !ChoosesWithRightButton()) return true;
      mArmed = true;
      Hover(window, RowAt(window, x, y));
      return true;
    case WM_LBUTTONUP:
    case WM_RBUTTONUP: {
      if (message == WM_RBUTTONUP && !ChoosesWithRightButton()) return true;
      // A release outside gives row -1, so nothing is chosen.
      const int row = inside ? RowAt(window, x, y) : -1;
      if (mArmed && row >= 0) Choose(window, row);
      return true;
    }
    default:
      // Any other message is left for the caller.
      return false;
  }
}

}  // namespace winapi
