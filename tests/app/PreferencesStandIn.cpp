// A Preferences dialog for the main window's tests to open: the number and
// procedure the main window calls, a dialog that ends with the button the
// user presses (OK is the default button) and touches no setting.

#include "app/ResourceIds.h"
#include "platform/winapi/Resources.h"
#include "platform/winapi/Windows.h"

INT_PTR CALLBACK PreferencesDialogProc(HWND window, UINT message, WPARAM wParam,
                                       LPARAM /*lParam*/) {
  if (message == WM_INITDIALOG) return TRUE;
  if (message == WM_COMMAND && (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL)) {
    EndDialog(window, LOWORD(wParam));
    return TRUE;
  }
  return FALSE;
}

void RegisterPreferencesDialog() {
  constexpr DWORD kButton = WS_CHILD | WS_VISIBLE | WS_TABSTOP;
  winapi::DialogTemplate dialog;
  dialog.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_CENTER | DS_SETFONT;
  dialog.cx = 120;
  dialog.cy = 40;
  dialog.caption = "Preferences";
  dialog.fontName = "MS Sans Serif";
  dialog.pointSize = 8;
  dialog.items = {{WC_BUTTONA, "OK", IDOK, 5, 20, 50, 14, kButton | BS_DEFPUSHBUTTON},
                  {WC_BUTTONA, "Cancel", IDCANCEL, 65, 20, 50, 14, kButton}};
  winapi::RegisterDialogTemplate(IDD_PREFERENCES, dialog);
}
