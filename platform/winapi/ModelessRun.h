#pragma once

#include <functional>

#include "platform/winapi/WinTypes.h"

namespace winapi {

// The run of a dialog that leaves the message loop to its caller: the owner
// is disabled and the dialog shown as a modal run does, and the call returns
// at once. When EndDialog ends the dialog, the owner comes back, the dialog
// is destroyed and onEnd hears EndDialog's result. A dialog destroyed
// otherwise (its owner closing) gives the owner back and tells nothing.
// Whatever loop serves the thread (a program's, a modal one, a host's run
// loop calling in) serves the dialog, handing its messages to
// IsDialogMessageA.
class ModelessRun {
 public:
  using OnEnd = std::function<void(INT_PTR result)>;

  // False, telling nothing, when dialog is no dialog.
  static bool Start(HWND dialog, OnEnd onEnd);
};

}  // namespace winapi
