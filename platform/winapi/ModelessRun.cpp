/*
 * Starts a dialog's run without a loop of its own. It disables an enabled owner and records it
 * with the dialog's behavior, then installs an end callback that destroys the dialog before
 * passing EndDialog's result to onEnd, and finally shows the dialog.
 */
#include "platform/winapi/ModelessRun.h"

#include "platform/winapi/Desktop.h"
#include "platform/winapi/DialogBehavior.h"
#include "platform/winapi/WinUser.h"

namespace winapi {

bool ModelessRun::Start(HWND dialog, OnEnd onEnd) {
  Window* pDialog = Desktop::Instance().Find(dialog);
  DialogBehavior* pBehavior = pDialog ? pDialog->BehaviorAs<DialogBehavior>() : nullptr;
  if (!pBehavior) return false;
  Window* pOwner = pDialog->Owner();
  // Only an owner that is enabled now is disabled and recorded.
  if (pOwner && pOwner->IsEnabled()) {
    const HWND owner = pOwner->Handle();
    EnableWindow(owner, FALSE);
    pBehavior->SetDisabledOwner(owner);
  }
  // onEnd runs only after DestroyWindow(dialog) has returned.
  pBehavior->SetOnEnd([dialog, onEnd = std::move(onEnd)](INT_PTR result) {
    DestroyWindow(dialog);
    if (onEnd) onEnd(result);
  });
  ShowWindow(dialog, SW_SHOW);
  return true;
}

}  // namespace winapi
