/*
 * Routes the menu-bar window's messages. A menu command (a non-zero id with no control and no
 * notification) goes to the command callback, and WM_CLOSE goes to the close callback; both answer
 * 0. Any other message goes to the default window procedure.
 */
#include "platform/winapi/swell/MenuBarWindowBehavior.h"

#include "platform/winapi/DefaultWindowProc.h"
#include "platform/winapi/WinUser.h"

namespace swell {

LRESULT MenuBarWindowBehavior::Handle(winapi::Window& window, UINT message, WPARAM wParam,
                                      LPARAM lParam) {
  switch (message) {
    case WM_COMMAND:
      // The menu's commands come with no control and no notification.
      if (LOWORD(wParam) != 0 && HIWORD(wParam) == 0 && lParam == 0) mOnCommand(LOWORD(wParam));
      return 0;
    case WM_CLOSE:
      mOnClose();
      return 0;
    default:
      return winapi::DefaultWindowProc(window, message, wParam, lParam);
  }
}

}  // namespace swell
