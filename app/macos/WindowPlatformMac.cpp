#include "app/PreferencesDialog.h"
#include "app/ResourceIds.h"
#include "app/WindowPlatform.h"
#include "app/macos/AppResources.h"
#include "platform/winapi/swell/Swell.h"

// The main window keeps the size of its record: its menu is the
// application's menu bar, which takes nothing of it.
void PlaceMainWindow(HWND window) { CenterWindow(window); }

// The application terminates, and tears the program down on its way out.
void EndProgramWithMainWindow(HWND window) { SWELL_PostQuitMessage(window); }

// The layer's message box shows the modal window menu while it is open.
int ShowMessageBox(HWND owner, const char* text, const char* caption, UINT type) {
  return MessageBox(owner, text, caption, type);
}

INT_PTR RunPreferencesDialog(HWND owner) {
  return SWELL_DialogBox(SWELL_DialogResources, IDD_PREFERENCES, owner, PreferencesDialogProc, 0);
}
