#pragma once

#include "platform/winapi/Windows.h"

// The main window: the plug-in's editor under the program's menu.

// The main dialog while it exists: set on WM_INITDIALOG, null again on
// WM_DESTROY.
extern HWND MainWindow;

// The procedure of IDD_MAIN. The editor goes in and the window is placed and
// shown on WM_INITDIALOG; the close box and the Quit command destroy the
// window, and its WM_DESTROY ends the program. TRUE for WM_INITDIALOG, FALSE
// for everything else.
INT_PTR CALLBACK MainDialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
