#pragma once

#include "platform/winapi/Windows.h"

// The main window: the plug-in's editor under the program's menu.

// The main dialog while it exists: set on WM_INITDIALOG, null again on
// WM_DESTROY.
extern HWND MainWindow;

// The procedure of IDD_MAIN. The editor goes in and the window is placed and
// shown on WM_INITDIALOG; the close box and File > Quit destroy the window,
// and its WM_DESTROY ends the message loop. TRUE for WM_INITDIALOG, FALSE for
// everything else.
INT_PTR CALLBACK MainDialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// Gives window a client area of the editor's size, 728 x 609, whatever its
// caption and menu bar take, with its top-left corner 364 pixels left of and
// 304 above the screen's middle.
void SizeAndCenterMainWindow(HWND window);
