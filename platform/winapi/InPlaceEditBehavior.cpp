/*
 * Drives the one-edit pop-up of an edit in place. At WM_INITDIALOG it colours the edit, selects
 * all its text and captures the mouse. It then ends the dialog with IDCANCEL on a press outside
 * its client area, or with IDOK after copying the edit's text. Every other message goes to
 * DialogBehavior.
 */
#include "platform/winapi/InPlaceEditBehavior.h"

#include "platform/winapi/Desktop.h"
#include "platform/winapi/EditBehavior.h"
#include "platform/winapi/WinUser.h"

namespace winapi {

bool InPlaceEditBehavior::Outside(const Window& window, LPARAM point) {
  // Coordinates are signed 16-bit, so a captured press left of or above the pop-up comes as a
  // negative number, not a large one.
  const int x = static_cast<short>(LOWORD(point));
  const int y = static_cast<short>(HIWORD(point));
  return x < 0 || y < 0 || x >= window.ClientWidth() || y >= window.ClientHeight();
}

void InPlaceEditBehavior::Start(Window& window) {
  // Without an edit child, or with one that is not an EditBehavior, nothing is set up.
  Window* pEdit = window.Children().empty() ? nullptr : window.Children().front();
  EditBehavior* pBehavior = pEdit ? pEdit->BehaviorAs<EditBehavior>() : nullptr;
  if (!pBehavior) return;
  pBehavior->SetColors(mLook.background, mLook.text);
  // Start 0 and end -1 select the whole text.
  Desktop::Instance().Send(*pEdit, EM_SETSEL, 0, -1);
  // The clicks inside it are the edit's business, the ones outside end it.
  Desktop::Instance().SetCapture(&window);
}

LRESULT InPlaceEditBehavior::Handle(Window& window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG:
      Start(window);
      return TRUE;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDOWN:
      if (Outside(window, lParam)) EndDialog(window.Handle(), IDCANCEL);
      return 0;
    case WM_COMMAND:
      // The edit's own id is IDOK: its notices are no command.
      if (HIWORD(wParam) != BN_CLICKED) return 0;
      // Only IDOK copies the text; IDCANCEL leaves *mAccepted untouched.
      if (LOWORD(wParam) == IDOK && mAccepted && !window.Children().empty()) {
        *mAccepted = window.Children().front()->Text();
      }
      if (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL) {
        EndDialog(window.Handle(), LOWORD(wParam));
      }
      return 0;
    default:
      return DialogBehavior::Handle(window, message, wParam, lParam);
  }
}

}  // namespace winapi
