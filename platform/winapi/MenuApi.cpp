// The menu calls of WinUser.h.

#include "platform/winapi/Desktop.h"
#include "platform/winapi/MenuBarTracker.h"
#include "platform/winapi/MenuTable.h"
#include "platform/winapi/PopupMenuTracker.h"
#include "platform/winapi/ResourceRegistry.h"
#include "platform/winapi/WinBase.h"
#include "platform/winapi/WinUser.h"

using namespace winapi;

HMENU LoadMenuA(HINSTANCE /*instance*/, LPCSTR menuName) {
  // The instance is ignored: menus are looked up by name in ResourceRegistry.
  const MenuTemplate* pTemplate = ResourceRegistry::Instance().FindMenu(menuName);
  if (!pTemplate) {
    SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
    return nullptr;
  }
  return MenuTable::Instance().Load(*pTemplate);
}

BOOL SetMenu(HWND window, HMENU menu) {
  Window* pWindow = Desktop::Instance().Find(window);
  // Only top-level windows carry a menu bar.
  if (!pWindow || !pWindow->IsTopLevel()) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return FALSE;
  }
  // A null menu is accepted and removes the bar.
  if (menu && !MenuTable::Instance().Find(menu)) {
    SetLastError(ERROR_INVALID_MENU_HANDLE);
    return FALSE;
  }
  // An open title of this window's bar is closed first, so no drop-down stays open on a bar being
  // replaced.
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
  // Windows still showing the destroyed menu lose their bar once it has left MenuTable.
  for (Window* pWindow : Desktop::Instance().TopLevels()) {
    if (pWindow->Menu() == menu) SetMenu(pWindow->Handle(), nullptr);
  }
  return TRUE;
}

HMENU CreatePopupMenu() { return MenuTable::Instance().Create().Handle(); }

BOOL AppendMenuA(HMENU menu, UINT flags, UINT_PTR id, LPCSTR text) {
  Menu* pMenu = MenuTable::Instance().Find(menu);
  if (!pMenu) {
    SetLastError(ERROR_INVALID_MENU_HANDLE);
    return FALSE;
  }
  MenuItem item;
  item.separator = (flags & MF_SEPARATOR) != 0;
  // Separators carry no text, and a null text gives an empty one.
  item.text = text && !item.separator ? text : "";
  item.id = static_cast<UINT>(id);
  item.checked = (flags & MF_CHECKED) != 0;
  item.grayed = (flags & MF_GRAYED) != 0;
  item.disabled = (flags & MF_DISABLED) != 0;
  item.isDefault = (flags & MF_DEFAULT) != 0;
  pMenu->Append(item);
  return TRUE;
}

BOOL TrackPopupMenuEx(HMENU menu, UINT flags, int x, int y, HWND owner, LPTPMPARAMS params) {
  const Menu* pMenu = MenuTable::Instance().Find(menu);
  if (!pMenu) {
    SetLastError(ERROR_INVALID_MENU_HANDLE);
    return FALSE;
  }
  if (!IsWindow(owner)) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return FALSE;
  }
  // An empty menu shows nothing and answers FALSE without setting an error.
  if (pMenu->Count() == 0) return FALSE;
  PopupMenuTracker::Request request;
  request.menu = menu;
  request.anchor = RECT{x, y, x, y};
  request.rightButton = (flags & TPM_RIGHTBUTTON) != 0;
  // With TPM_VERTICAL and params, the menu is placed against the excluded rectangle and made at
  // least as wide as it.
  if ((flags & TPM_VERTICAL) && params) {
    request.anchor = params->rcExclude;
    request.minWidth = params->rcExclude.right - params->rcExclude.left;
  }
  const UINT chosen = PopupMenuTracker::Track(request);
  // With TPM_RETURNCMD the chosen id is the answer, 0 when nothing was chosen, and no WM_COMMAND
  // is posted.
  if (flags & TPM_RETURNCMD) return static_cast<BOOL>(chosen);
  // Otherwise the choice reaches the owner later through its queue, as WM_COMMAND with a zero
  // notification code.
  if (chosen && !(flags & TPM_NONOTIFY)) PostMessageA(owner, WM_COMMAND, MAKEWPARAM(chosen, 0), 0);
  return chosen ? TRUE : FALSE;
}
