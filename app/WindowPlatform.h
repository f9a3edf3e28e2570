#pragma once

#include "platform/winapi/WinTypes.h"

// The window calls in which the systems differ, for the main window and the
// Preferences dialog: each system's folder (app/linux, app/macos) gives them.

// Places the main window once the editor is in it; on Linux it also gets a
// client area of the editor's size.
void PlaceMainWindow(HWND window);
// The main window has gone: the program is to end.
void EndProgramWithMainWindow(HWND window);
// A modal message box owned by owner; the button that ended it.
int ShowMessageBox(HWND owner, const char* text, const char* caption, UINT type);
// Runs IDD_PREFERENCES modally, owned by owner, with PreferencesDialogProc;
// the value it ended with.
INT_PTR RunPreferencesDialog(HWND owner);
