#pragma once

// Everything a program of the SWELL-style layer calls, in one include: the
// Win32-style calls, dialogs and menus from records, the application, and
// the Win32 names without their A that the program uses.
#include "platform/winapi/Windows.h"
#include "platform/winapi/swell/SwellApplication.h"
#include "platform/winapi/swell/SwellDialogs.h"
#include "platform/winapi/swell/SwellMenus.h"

inline LRESULT SendMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  return SendMessageA(window, message, wParam, lParam);
}
