#pragma once

#include <functional>

#include "platform/winapi/WinTypes.h"

namespace winapi {

// The modal run of a dialog that DialogBoxParamA and MessageBoxA make: the
// owner is disabled, the dialog shown, and a message loop of its own runs
// (IsDialogMessageA first, for the dialog each message is for, as a
// program's loop does) until EndDialog or until
// the dialog is gone; then the owner is enabled again and the dialog
// destroyed. A WM_QUIT ends the run and is posted again for the loop outside.
class ModalLoop {
 public:
  // Sees each message first, as a program's loop may; true when it took it.
  using Filter = std::function<bool(const MSG& message)>;

  // EndDialog's result; 0 when the dialog went otherwise.
  static INT_PTR Run(HWND dialog, const Filter& takeFirst = {});
};

}  // namespace winapi
