/*
 * Keeps one program-wide record of which window's menu bar has a drop-down open, which title it
 * hangs from, and the pop-up window that shows it. OpenAt and OpenByMnemonic pick a title and go
 * through Open, which first closes any open pop-up and then either runs a command on the bar at
 * once or creates a MenuPopupBehavior pop-up placed under the title and gives it the mouse
 * capture. The pop-up reports back through the MenuPopupOwner callbacks, which reopen at another
 * title or call Close. Windows are held only by handle and looked up through Desktop on each use,
 * and every lookup's failure is handled.
 */
#include "platform/winapi/MenuBarTracker.h"

#include "platform/winapi/Desktop.h"
#include "platform/winapi/MenuBarLayout.h"
#include "platform/winapi/MenuPopupBehavior.h"
#include "platform/winapi/MenuTable.h"
#include "platform/winapi/PopupPlacement.h"
#include "platform/winapi/WinUser.h"

namespace winapi {

MenuBarTracker& MenuBarTracker::Instance() {
  static MenuBarTracker tracker;
  return tracker;
}

int MenuBarTracker::OpenTitle(const Window& window) const {
  // The pop-up is looked up as well, since it may be gone without Close having run; a leftover
  // mTitle then reads as -1.
  const bool open = mOwner == window.Handle() && Desktop::Instance().Find(mPopup);
  return open ? mTitle : -1;
}

int MenuBarTracker::TitleAt(POINT screen) const {
  const Window* pOwner = Desktop::Instance().Find(mOwner);
  const Menu* pMenu = pOwner ? MenuTable::Instance().Find(pOwner->Menu()) : nullptr;
  if (!pMenu) return -1;
  const RECT rect = pOwner->ScreenRect();
  // Converts to coordinates relative to the owner's outer rectangle, the frame Open also uses for
  // title rectangles: owner at left 100, top 50 and a press at 130, 60 asks the layout about 30,
  // 10.
  return MenuBarLayout(*pMenu).TitleAt(screen.x - rect.left, screen.y - rect.top);
}

void MenuBarTracker::OpenAt(Window& window, POINT screen) {
  // Set before TitleAt, which reads the bar of mOwner rather than of the window passed in.
  mOwner = window.Handle();
  const int title = TitleAt(screen);
  if (title >= 0) Open(window, title, false);
}

void MenuBarTracker::OpenByMnemonic(Window& window, const std::string& typed) {
  const Menu* pMenu = MenuTable::Instance().Find(window.Menu());
  // A window whose bar has no height takes no mnemonic, even when it has a menu handle.
  if (!pMenu || window.MenuBarHeight() == 0) return;
  const int title = MenuBarLayout(*pMenu).TitleWithMnemonic(typed);
  if (title >= 0) Open(window, title, true);
}

void MenuBarTracker::Open(Window& window, int title, bool hoverFirst) {
  // Closing first keeps one pop-up at a time and resets mTitle, so an open that stops early below
  // leaves no title marked open.
  Close();
  const Menu* pMenu = MenuTable::Instance().Find(window.Menu());
  if (!pMenu || title < 0 || title >= pMenu->Count()) return;
  const MenuItem& item = pMenu->Items()[title];
  if (!item.submenu) {
    // A command on the bar itself acts at once.
    if (!item.separator) OnMenuChoice(item.id);
    return;
  }
  Desktop& desktop = Desktop::Instance();
  const gfx::Rect titleRect = MenuBarLayout(*pMenu).Rects()[title];
  const RECT outer = window.ScreenRect();
  // The title's rectangle moved to screen coordinates; PlacePopup sets the drop-down against it.
  const RECT anchor{outer.left + titleRect.left, outer.top + titleRect.top,
                    outer.left + titleRect.right, outer.top + titleRect.bottom};
  auto behavior = std::make_unique<MenuPopupBehavior>(item.submenu, *this, hoverFirst);
  WindowSpec spec;
  spec.style = WS_POPUP | WS_VISIBLE;
  spec.owner = &window;
  spec.rect =
      PlacePopup(behavior->Layout().Width(), behavior->Layout().Height(), anchor, desktop.Screen());
  // behavior is moved into Create here, so its layout has to be read in the lines above.
  Window& popup = desktop.Create(std::move(behavior), spec);
  mOwner = window.Handle();
  mPopup = popup.Handle();
  mTitle = title;
  // With the capture, presses and pointer moves anywhere reach the pop-up, which turns them into
  // OnMenuPressOutside and OnMenuPointer.
  desktop.SetCapture(&popup);
  // Repaints the bar so its drawing can follow the new OpenTitle.
  desktop.Invalidate(window);
}

void MenuBarTracker::Close() {
  Desktop& desktop = Desktop::Instance();
  if (Window* pPopup = desktop.Find(mPopup)) desktop.Destroy(*pPopup);
  if (Window* pOwner = desktop.Find(mOwner)) desktop.Invalidate(*pOwner);
  // mOwner is kept, so TitleAt still reads the same bar after a close.
  mPopup = nullptr;
  mTitle = -1;
}

void MenuBarTracker::OnMenuChoice(UINT id) {
  const HWND owner = mOwner;
  Close();
  // Close runs before the post, so the menu is gone when the window handles WM_COMMAND; the high
  // word 0 of wParam goes with a menu command.
  PostMessageA(owner, WM_COMMAND, MAKEWPARAM(id, 0), 0);
}

void MenuBarTracker::OnMenuDismissed() { Close(); }

void MenuBarTracker::OnMenuPressOutside(POINT screen) {
  const int title = TitleAt(screen);
  Window* pOwner = Desktop::Instance().Find(mOwner);
  // A press off the bar, or on the open title, only closes; a press on another title switches to
  // its menu.
  if (title < 0 || title == mTitle || !pOwner) {
    Close();
    return;
  }
  Open(*pOwner, title, false);
}

void MenuBarTracker::OnMenuStep(int direction) {
  Window* pOwner = Desktop::Instance().Find(mOwner);
  const Menu* pMenu = pOwner ? MenuTable::Instance().Find(pOwner->Menu()) : nullptr;
  if (!pMenu || pMenu->Count() == 0) return;
  const int count = pMenu->Count();
  // Wraps both ways: with 4 titles, title 0 and direction -1 give (-1 % 4 + 4) % 4 = 3; title 3
  // and +1 give 0. hoverFirst marks the first row, as for keyboard use.
  Open(*pOwner, ((mTitle + direction) % count + count) % count, true);
}

void MenuBarTracker::OnMenuPointer(POINT screen) {
  const int title = TitleAt(screen);
  Window* pOwner = Desktop::Instance().Find(mOwner);
  // Sliding onto another title switches menus without a click; moving off the bar changes nothing.
  if (title >= 0 && title != mTitle && pOwner) Open(*pOwner, title, false);
}

}  // namespace winapi
