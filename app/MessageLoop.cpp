#include "app/MessageLoop.h"

#include "app/MainDialog.h"
#include "platform/winapi/Windows.h"

namespace {

// The class atom of dialogs.
constexpr DWORD kDialogClassAtom = 32770;
// How long to wait before asking again when GetMessageA fails.
constexpr DWORD kRetryMilliseconds = 10;

// The outermost dialog-class window from window up to the first one that is
// no child; the last dialog met when the walk runs out first; null for none.
HWND DialogOf(HWND window) {
  HWND candidate = nullptr;
  for (HWND walk = window; walk; walk = GetParent(walk)) {
    if (GetClassLongA(walk, GCW_ATOM) != kDialogClassAtom) continue;
    candidate = walk;
    if (!(static_cast<DWORD>(GetWindowLongA(walk, GWL_STYLE)) & WS_CHILD)) break;
  }
  return candidate;
}

}  // namespace

void RunMessageLoop() {
  for (;;) {
    MSG message{};
    const BOOL result = GetMessageA(&message, nullptr, 0, 0);
    if (result == 0) return;
    if (result < 0) {
      Sleep(kRetryMilliseconds);
      continue;
    }
    if (!message.hwnd) {
      DispatchMessageA(&message);
      continue;
    }
    if (MainWindow && IsDialogMessageA(MainWindow, &message)) continue;
    const HWND dialog = DialogOf(message.hwnd);
    if (dialog && IsDialogMessageA(dialog, &message)) continue;
    TranslateMessage(&message);
    DispatchMessageA(&message);
  }
}
