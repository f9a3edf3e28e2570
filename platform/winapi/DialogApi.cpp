// The dialog calls of WinUser.h: dialogs from the registered templates.

#include "platform/winapi/BaseUnits.h"
#include "platform/winapi/Desktop.h"
#include "platform/winapi/DialogBehavior.h"
#include "platform/winapi/DialogBuilder.h"
#include "platform/winapi/DialogNavigation.h"
#include "platform/winapi/MessageQueue.h"
#include "platform/winapi/ModalLoop.h"
#include "platform/winapi/ResourceRegistry.h"
#include "platform/winapi/WinBase.h"
#include "platform/winapi/WinUser.h"

using namespace winapi;

namespace {

// Looks the template up by name and has BaseUnits::Layout turn its dialog units into pixels before
// DialogBuilder makes the window; an unknown name sets ERROR_RESOURCE_NAME_NOT_FOUND and gives
// null.
HWND BuildFromTemplate(LPCSTR templateName, HWND parent, DLGPROC dialogProc, LPARAM initParam) {
  const DialogTemplate* pTemplate = ResourceRegistry::Instance().FindDialog(templateName);
  if (!pTemplate) {
    SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
    return nullptr;
  }
  return DialogBuilder::Build(BaseUnits::Layout(*pTemplate), parent, dialogProc, initParam);
}

}  // namespace

// Modeless: the handle comes back once WM_INITDIALOG and the optional show are done. The instance
// is not consulted, because templates are found by name alone.
HWND CreateDialogParamA(HINSTANCE /*instance*/, LPCSTR templateName, HWND parent,
                        DLGPROC dialogProc, LPARAM initParam) {
  return BuildFromTemplate(templateName, parent, dialogProc, initParam);
}

INT_PTR DialogBoxParamA(HINSTANCE /*instance*/, LPCSTR templateName, HWND owner, DLGPROC dialogProc,
                        LPARAM initParam) {
  // The template is checked here as well, so an unknown name gives -1, while a dialog the builder
  // could not make, or that its procedure destroyed, gives 0.
  if (!ResourceRegistry::Instance().FindDialog(templateName)) {
    SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
    return -1;
  }
  const HWND dialog = BuildFromTemplate(templateName, owner, dialogProc, initParam);
  return dialog ? ModalLoop::Run(dialog) : 0;
}

BOOL EndDialog(HWND dialog, INT_PTR result) {
  Window* pDialog = Desktop::Instance().Find(dialog);
  DialogBehavior* pBehavior = pDialog ? pDialog->BehaviorAs<DialogBehavior>() : nullptr;
  if (!pBehavior) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return FALSE;
  }
  // The result is stored first, so a modal loop that wakes up afterwards sees Ended().
  pBehavior->End(result);
  // The owner comes back before the dialog goes, so that it is the window
  // activated next.
  if (const HWND owner = pBehavior->DisabledOwner()) {
    // The owner is cleared before it is enabled, so the WM_DESTROY default handling does not
    // enable it a second time.
    pBehavior->SetDisabledOwner(nullptr);
    EnableWindow(owner, TRUE);
  }
  // The dialog is only hidden here; nothing in this call destroys it.
  ShowWindow(dialog, SW_HIDE);
  // Wakes a modal loop that waits.
  PostMessageA(dialog, WM_NULL, 0, 0);
  // TakeOnEnd empties the stored continuation, so a second EndDialog does not run it again; it
  // runs last, after the hide and the owner's enabling.
  if (const DialogBehavior::OnEnd onEnd = pBehavior->TakeOnEnd()) onEnd(result);
  return TRUE;
}

BOOL IsDialogMessageA(HWND dialog, LPMSG message) {
  Window* pDialog = Desktop::Instance().Find(dialog);
  if (!pDialog || !message) return FALSE;
  DialogBehavior* pBehavior = pDialog->BehaviorAs<DialogBehavior>();
  // The dialog's own PreTranslate gets the first chance. After that, navigation handles the
  // message with the current thread's key state and dispatches anything it does not consume, so
  // any message for a window inside the dialog gives TRUE.
  if (pBehavior && pBehavior->PreTranslate(*pDialog, *message)) return TRUE;
  const KeyState& keys = MessageQueue::ForCurrentThread().KeysOf(*message);
  return DialogNavigation::Handle(*pDialog, *message, keys) ? TRUE : FALSE;
}

HWND GetDlgItem(HWND dialog, int id) {
  const Window* pDialog = Desktop::Instance().Find(dialog);
  if (!pDialog) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return nullptr;
  }
  // Only direct children are searched, and the id is cut to 16 bits before comparing, so 65537
  // finds the child with id 1.
  for (const Window* pChild : pDialog->Children()) {
    if (pChild->Id() == static_cast<WORD>(id)) return pChild->Handle();
  }
  // No matching child sets the same error as an unknown dialog.
  SetLastError(ERROR_INVALID_WINDOW_HANDLE);
  return nullptr;
}

LRESULT SendDlgItemMessageA(HWND dialog, int id, UINT message, WPARAM wParam, LPARAM lParam) {
  const HWND item = GetDlgItem(dialog, id);
  return item ? SendMessageA(item, message, wParam, lParam) : 0;
}

BOOL SetDlgItemTextA(HWND dialog, int id, LPCSTR text) {
  const HWND item = GetDlgItem(dialog, id);
  return item ? SetWindowTextA(item, text) : FALSE;
}
