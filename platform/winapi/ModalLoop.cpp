#include "platform/winapi/ModalLoop.h"

#include "platform/winapi/Desktop.h"
#include "platform/winapi/DialogBehavior.h"
#include "platform/winapi/MessageQueue.h"
#include "platform/winapi/WinUser.h"

namespace winapi {

namespace {

DialogBehavior* BehaviorOf(HWND dialog) {
  Window* pDialog = Desktop::Instance().Find(dialog);
  return pDialog ? pDialog->BehaviorAs<DialogBehavior>() : nullptr;
}

}  // namespace

INT_PTR ModalLoop::Run(HWND dialog, const Filter& takeFirst) {
  Desktop& desktop = Desktop::Instance();
  DialogBehavior* pBehavior = BehaviorOf(dialog);
  if (!pBehavior) return 0;
  Window* pOwner = desktop.Find(dialog)->Owner();
  HWND disabled = nullptr;
  if (pOwner && pOwner->IsEnabled() && !pBehavior->Ended()) {
    disabled = pOwner->Handle();
    EnableWindow(disabled, FALSE);
    pBehavior->SetDisabledOwner(disabled);
  }
  if (!pBehavior->Ended()) ShowWindow(dialog, SW_SHOW);
  MessageQueue& queue = MessageQueue::ForCurrentThread();
  // The dialog is looked up anew each time round: a procedure may destroy it.
  while ((pBehavior = BehaviorOf(dialog)) && !pBehavior->Ended()) {
    MSG message{};
    if (!queue.Get(message, nullptr, 0, 0)) {
      PostQuitMessage(static_cast<int>(message.wParam));
      break;
    }
    if (takeFirst && takeFirst(message)) continue;
    // A modeless dialog that the dialog opened (a question it asks) takes
    // its own messages.
    const HWND target = DialogBehavior::DialogOf(message.hwnd);
    if (!IsDialogMessageA(target ? target : dialog, &message)) {
      TranslateMessage(&message);
      DispatchMessageA(&message);
    }
  }
  pBehavior = BehaviorOf(dialog);
  const INT_PTR result = pBehavior && pBehavior->Ended() ? pBehavior->Result() : 0;
  // EndDialog gave the owner back already; a dialog destroyed otherwise
  // did not.
  if (disabled) EnableWindow(disabled, TRUE);
  if (desktop.Find(dialog)) DestroyWindow(dialog);
  return result;
}

}  // namespace winapi
