/*
 * Implements the dialog window behaviour. Handle gives the dialog procedure each message first and
 * passes what it leaves to DefaultDialogProc, which turns WM_CLOSE into a posted IDCANCEL command,
 * enables the disabled owner again on WM_DESTROY and puts the focus back on WM_SETFOCUS. End only
 * records the ended flag and the result, which EndDialog and the modal loop read. The static
 * helpers search the dialog's children or a window's ancestors, and keyboard navigation and the
 * builder use them too.
 */
#include "platform/winapi/DialogBehavior.h"

#include "platform/winapi/DefaultWindowProc.h"
#include "platform/winapi/Desktop.h"
#include "platform/winapi/WinUser.h"

namespace winapi {

void DialogBehavior::End(INT_PTR result) {
  mEnded = true;
  mResult = result;
}

// Children are scanned in template order, and the first BS_DEFPUSHBUTTON whose behaviour also
// reports kPushButton wins, so a child with that style bit that is not a push button is skipped.
int DialogBehavior::DefaultId(const Window& dialog) {
  for (const Window* pChild : dialog.Children()) {
    if ((pChild->Style() & BS_TYPEMASK) == BS_DEFPUSHBUTTON &&
        (pChild->Behavior().Code(*pChild) & kPushButton)) {
      return pChild->Id();
    }
  }
  return IDOK;
}

// Children are kept in template order, so this is the first tab stop in tab order; hidden and
// disabled children are passed over.
Window* DialogBehavior::FirstTabStop(const Window& dialog) {
  for (Window* pChild : dialog.Children()) {
    if ((pChild->Style() & WS_TABSTOP) && pChild->IsVisible() && pChild->IsEnabled()) {
      return pChild;
    }
  }
  return nullptr;
}

// Walks up the parent chain, noting each dialog it meets, and stops at the first dialog without
// WS_CHILD. A child dialog inside a top-level dialog thus yields the top-level one, while a child
// dialog with no dialog above it yields itself.
HWND DialogBehavior::DialogOf(HWND window) {
  Window* pWindow = Desktop::Instance().Find(window);
  HWND candidate = nullptr;
  for (; pWindow; pWindow = pWindow->Parent()) {
    if (!pWindow->BehaviorAs<DialogBehavior>()) continue;
    candidate = pWindow->Handle();
    if (!(pWindow->Style() & WS_CHILD)) break;
  }
  return candidate;
}

LRESULT DialogBehavior::Handle(Window& window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (mProcedure) {
    const INT_PTR handled = mProcedure(window.Handle(), message, wParam, lParam);
    // The answer to WM_INITDIALOG is returned as it stands, since the builder reads it as the
    // request to set the focus; for any other message a nonzero answer means handled.
    if (message == WM_INITDIALOG || handled) return handled;
  }
  // The procedure may have destroyed the window while handling the message, and the default
  // handling is skipped then.
  if (window.IsDestroyed()) return 0;
  return DefaultDialogProc(window, message, wParam, lParam);
}

LRESULT DialogBehavior::DefaultDialogProc(Window& window, UINT message, WPARAM wParam,
                                          LPARAM lParam) {
  Desktop& desktop = Desktop::Instance();
  switch (message) {
    case WM_CLOSE: {
      // Posted, as Windows does: a procedure that destroyed the dialog on
      // WM_CLOSE never hears it.
      Window* pCancel = nullptr;
      for (Window* pChild : window.Children()) {
        // The last child with IDCANCEL counts as the cancel button; when it is disabled the close
        // box does nothing.
        if (pChild->Id() == IDCANCEL) pCancel = pChild;
      }
      if (pCancel && !pCancel->IsEnabled()) return 0;
      PostMessageA(window.Handle(), WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED),
                   reinterpret_cast<LPARAM>(pCancel ? pCancel->Handle() : nullptr));
      return 0;
    }
    case WM_DESTROY:
      // A dialog that goes without EndDialog (its owner closing, say)
      // gives back the owner its run disabled.
      if (mDisabledOwner) {
        const HWND owner = mDisabledOwner;
        mDisabledOwner = nullptr;
        EnableWindow(owner, TRUE);
      }
      return DefaultWindowProc(window, message, wParam, lParam);
    case WM_SETFOCUS: {
      Window* pRemembered = desktop.Find(window.RememberedFocus());
      // The remembered focus is used only while it is still a live window inside the dialog and
      // not the dialog itself; otherwise the first tab stop is used, and with neither the focus is
      // left alone.
      Window* pTarget = pRemembered && pRemembered != &window && window.Contains(*pRemembered)
                            ? pRemembered
                            : FirstTabStop(window);
      if (pTarget) desktop.SetFocus(pTarget);
      return 0;
    }
    default:
      return DefaultWindowProc(window, message, wParam, lParam);
  }
}

}  // namespace winapi
