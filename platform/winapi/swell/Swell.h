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

inline UINT GetPrivateProfileInt(LPCSTR appName, LPCSTR keyName, int def, LPCSTR fileName) {
  return GetPrivateProfileIntA(appName, keyName, def, fileName);
}

inline DWORD GetPrivateProfileString(LPCSTR appName, LPCSTR keyName, LPCSTR def, LPSTR returned,
                                     DWORD size, LPCSTR fileName) {
  return GetPrivateProfileStringA(appName, keyName, def, returned, size, fileName);
}

inline BOOL WritePrivateProfileString(LPCSTR appName, LPCSTR keyName, LPCSTR string,
                                      LPCSTR fileName) {
  return WritePrivateProfileStringA(appName, keyName, string, fileName);
}
