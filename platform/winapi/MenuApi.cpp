// The menu calls of WinUser.h.

#include "platform/winapi/Desktop.h"
#include "platform/winapi/MenuBarTracker.h"
#include "platform/winapi/MenuTable.h"
#include "platform/winapi/ResourceRegistry.h"
#include "platform/winapi/WinBase.h"
#include "platform/winapi/WinUser.h"

using namespace winapi;

HMENU LoadMenuA(HINSTANCE /*instance*/, LPCSTR menuName) {
  const MenuTemplate* pTemplate = ResourceRegistry::Instance().FindMenu(menuName);
  if (!pTemplate) {
    SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
    return nullptr;
  }
  return MenuTable::Instance().Load(*pTemplate);
}

BOOL SetMenu(HWND window, HMENU menu) {
  Window* pWindow = Desktop::Instance().Find(window);
  if (!pWindow || !pWindow->IsTopLevel()) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return FALSE;
  }
  if (menu && !MenuTable::Instance().Find(menu)) {
    SetLastError(ERROR_INVALID_MENU_HANDLE);
    return FALSE;
  }
  if (MenuBarTracker::Instance().OpenTitle(*pWindow) >= 0) MenuBarTracker::Instance().Close();
  // The window keeps its size: the client area gives the bar its room.
  pWindow->SetMenu(menu);
  Desktop::Instance().Invalidate(*pWindow);
  return TRUE;
}

HMENU GetMenu(HWND window) {
  const Window* pWindow = Desktop::Instance().Find(window);
  return pWindow ? pWindow->Menu() : nullptr;
}

BOOL DestroyMenu(HMENU menu) {
  if (!MenuTable::Instance().Destroy(menu)) {
    SetLastError(ERROR_INVALID_MENU_HANDLE);
    return FALSE;
  }
  for (Window* pWindow : Desktop::Instance().TopLevels()) {
    if (pWindow->Menu() == menu) SetMenu(pWindow->Handle(), nullptr);
  }
  return TRUE;
}
