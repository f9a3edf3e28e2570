/*
 * Handles the messages a behavior leaves alone. Text is read and written on the Window itself, and
 * the close box becomes WM_CLOSE and then destruction. Menu-bar clicks and Alt letters go to the
 * MenuBarTracker, the wheel passes up to the parent, and anything else returns 0.
 */
#include "platform/winapi/DefaultWindowProc.h"

#include <algorithm>
#include <cstring>

#include "platform/winapi/Desktop.h"
#include "platform/winapi/MenuBarTracker.h"
#include "platform/winapi/WinUser.h"

namespace winapi {

namespace {

LRESULT CopyText(const std::string& text, WPARAM size, LPARAM buffer) {
  char* pBuffer = reinterpret_cast<char*>(buffer);
  if (!pBuffer || size == 0) return 0;
  // Truncates to leave room for the NUL: "Hello" into 4 bytes gives "Hel" and returns 3. A null or
  // zero-size buffer gets nothing.
  const size_t count = std::min<size_t>(text.size(), size - 1);
  std::memcpy(pBuffer, text.data(), count);
  pBuffer[count] = '\0';
  return static_cast<LRESULT>(count);
}

}  // namespace

LRESULT DefaultWindowProc(Window& window, UINT message, WPARAM wParam, LPARAM lParam) {
  Desktop& desktop = Desktop::Instance();
  switch (message) {
    case WM_SETTEXT: {
      const char* pText = reinterpret_cast<const char*>(lParam);
      // A null lParam sets an empty text.
      window.SetText(pText ? pText : "");
      desktop.Invalidate(window);
      return TRUE;
    }
    case WM_GETTEXT:
      return CopyText(window.Text(), wParam, lParam);
    case WM_GETTEXTLENGTH:
      return static_cast<LRESULT>(window.Text().size());
    case WM_SYSCOMMAND:
      // The low four bits of the command are masked off before comparing.
      if ((wParam & 0xFFF0) == SC_CLOSE) desktop.Send(window, WM_CLOSE, 0, 0);
      return 0;
    case WM_CLOSE:
      desktop.Destroy(window);
      return 0;
    case WM_NCLBUTTONDOWN:
      if (wParam == HTMENU) {
        const POINT screen{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
        MenuBarTracker::Instance().OpenAt(window.TopLevel(), screen);
      }
      return 0;
    case WM_SYSCHAR:
      // Only ASCII characters open a menu by mnemonic.
      if (wParam > 0 && wParam < 0x80) {
        MenuBarTracker::Instance().OpenByMnemonic(window.TopLevel(),
                                                  std::string(1, static_cast<char>(wParam)));
      }
      return 0;
    case WM_MOUSEWHEEL:
      // Each parent passes the message on in turn, until a window without a parent returns 0.
      if (window.Parent()) return desktop.Send(*window.Parent(), message, wParam, lParam);
      return 0;
    default:
      return 0;
  }
}

void NotifyParent(Window& control, WORD code) {
  Window* pParent = control.Parent();
  if (!pParent) return;
  // The low word holds the control's id and the high word the code; lParam is the control's
  // handle.
  Desktop::Instance().Send(*pParent, WM_COMMAND, MAKEWPARAM(control.Id(), code),
                           reinterpret_cast<LPARAM>(control.Handle()));
}

}  // namespace winapi
