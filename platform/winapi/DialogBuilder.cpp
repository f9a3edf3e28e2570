/*
 * Makes a dialog window from a pixel layout. Build resolves the parent, loads a menu for top-level
 * dialogs, computes the window rectangle with Place, creates the hidden window and then its
 * controls, runs the caller's fill, sends WM_INITDIALOG and finally shows the window. After each
 * step that runs the caller's or the procedure's code, the handle is looked up again, because that
 * code may have destroyed the dialog; null is returned then. PositionAt undoes the owner offset
 * that Place applies.
 */
#include "platform/winapi/DialogBuilder.h"

#include "platform/winapi/ControlFactory.h"
#include "platform/winapi/Desktop.h"
#include "platform/winapi/DialogBehavior.h"
#include "platform/winapi/Look.h"
#include "platform/winapi/MenuTable.h"
#include "platform/winapi/ResourceRegistry.h"
#include "platform/winapi/WinBase.h"
#include "platform/winapi/WinUser.h"

namespace winapi {

RECT DialogBuilder::Place(const DialogLayout& layout, const Window* pParent, bool child,
                          int menuBarHeight) {
  const int width = layout.clientWidth;
  // The window covers the client size plus the menu bar, so a 200x100 client with a 20-pixel bar
  // becomes 200x120. Child dialogs never get a menu, so their height is the client height.
  const int height = layout.clientHeight + menuBarHeight;
  if (child) {
    return RECT{layout.position.x, layout.position.y, layout.position.x + width,
                layout.position.y + height};
  }
  int x = layout.position.x;
  int y = layout.position.y;
  if (layout.style & DS_CENTER) {
    const RECT screen = Desktop::Instance().Screen();
    // Centres with integer division: on a 1280-wide screen a 200-wide dialog gets x = 0 + (1280 -
    // 200) / 2 = 540.
    x = screen.left + (screen.right - screen.left - width) / 2;
    y = screen.top + (screen.bottom - screen.top - height) / 2;
  } else if (pParent) {
    // Otherwise the position is taken from the owner's top-level client origin; with no owner it
    // is already in screen coordinates.
    const RECT client = pParent->TopLevel().ClientScreenRect();
    x += client.left;
    y += client.top;
  }
  return RECT{x, y, x + width, y + height};
}

POINT DialogBuilder::PositionAt(HWND owner, POINT screen) {
  const Window* pOwner = Desktop::Instance().Find(owner);
  // Without a live owner the screen point is already the layout position, just as Place treats it.
  if (!pOwner) return screen;
  const RECT client = pOwner->TopLevel().ClientScreenRect();
  return POINT{screen.x - client.left, screen.y - client.top};
}

HWND DialogBuilder::Build(const DialogLayout& layout, HWND parent, DLGPROC procedure,
                          LPARAM parameter, const std::function<void(HWND)>& fill) {
  return Build(layout, parent, std::make_unique<DialogBehavior>(procedure), parameter, fill);
}

HWND DialogBuilder::Build(const DialogLayout& layout, HWND parent,
                          std::unique_ptr<DialogBehavior> behavior, LPARAM parameter,
                          const std::function<void(HWND)>& fill) {
  Desktop& desktop = Desktop::Instance();
  Window* pParent = desktop.Find(parent);
  // WS_CHILD with no live parent gives a top-level dialog instead.
  const bool child = (layout.style & WS_CHILD) && pParent;
  HMENU menu = nullptr;
  if (layout.menu && !child) {
    const MenuTemplate* pMenu = ResourceRegistry::Instance().FindMenu(layout.menu);
    if (!pMenu) {
      SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
      return nullptr;
    }
    menu = MenuTable::Instance().Load(*pMenu);
  }
  WindowSpec spec;
  // WS_VISIBLE is dropped so the dialog stays hidden through control creation and WM_INITDIALOG;
  // it is applied at the end.
  spec.style = layout.style & ~WS_VISIBLE;
  spec.exStyle = layout.exStyle;
  spec.text = layout.caption;
  spec.font = layout.font;
  spec.menu = menu;
  spec.rect = Place(layout, pParent, child, menu ? Look::kMenuBarHeight : 0);
  if (child) {
    spec.parent = pParent;
  } else if (pParent) {
    spec.owner = &pParent->TopLevel();
  } else {
    // A parent handle that names no window of ours is handed to ForeignNative, which maps a handle
    // met through ForeignHandle back to its native window, to own the dialog.
    spec.nativeOwner = desktop.ForeignNative(parent);
  }
  Window& dialog = desktop.Create(std::move(behavior), spec);
  const HWND handle = dialog.Handle();
  for (const ControlLayout& control : layout.controls) {
    if (!CreateControl(dialog, control)) {
      // One control that cannot be made takes the whole half-built dialog down with it.
      desktop.Destroy(dialog);
      SetLastError(ERROR_INVALID_PARAMETER);
      return nullptr;
    }
  }
  if (fill) {
    fill(handle);
    // fill runs the caller's code, which may have destroyed the dialog.
    if (!desktop.Find(handle)) return nullptr;
  }
  const Window* pFirst = DialogBehavior::FirstTabStop(dialog);
  const HWND first = pFirst ? pFirst->Handle() : nullptr;
  // wParam carries the first tab stop (null when there is none) and lParam the caller's parameter;
  // a nonzero answer moves the focus there, but only if that control still exists.
  const LRESULT setFocus =
      desktop.Send(dialog, WM_INITDIALOG, reinterpret_cast<WPARAM>(first), parameter);
  if (!desktop.Find(handle)) return nullptr;
  if (setFocus && desktop.Find(first)) desktop.SetFocus(desktop.Find(first));
  if (!desktop.Find(handle)) return nullptr;
  if (layout.style & WS_VISIBLE) ShowWindow(handle, SW_SHOW);
  return desktop.Find(handle) ? handle : nullptr;
}

}  // namespace winapi
