/*
 * Owns every Menu of the program in a map from handle, making handles from a counter. Load and
 * Fill build a bar and its nested submenus from a template tree, creating one Menu per level,
 * while Destroy removes a menu and all its submenus the same recursive way. Callers keep only
 * handles and reach menus through Find.
 */
#include "platform/winapi/MenuTable.h"

namespace winapi {

MenuTable& MenuTable::Instance() {
  static MenuTable table;
  return table;
}

Menu& MenuTable::Create() {
  // Handles are never reused, so a stale one finds nothing.
  const HMENU handle = reinterpret_cast<HMENU>(mNextHandle);
  // Handles go up by 4 from 0x20000: 0x20000, 0x20004, and so on.
  mNextHandle += 4;
  auto menu = std::make_unique<Menu>(handle);
  Menu& result = *menu;
  mMenus[handle] = std::move(menu);
  return result;
}

HMENU MenuTable::Load(const MenuTemplate& resource) {
  Menu& bar = Create();
  Fill(bar, resource);
  return bar.Handle();
}

void MenuTable::Fill(Menu& menu, const std::vector<MenuItemTemplate>& items) {
  for (const MenuItemTemplate& entry : items) {
    MenuItem item;
    item.text = entry.text;
    item.id = entry.id;
    // An entry with no text, no identifier and no children is a separator.
    item.separator = entry.text.empty() && entry.id == 0 && entry.items.empty();
    if (!entry.items.empty()) {
      Menu& submenu = Create();
      Fill(submenu, entry.items);
      item.submenu = submenu.Handle();
    }
    menu.Append(item);
  }
}

Menu* MenuTable::Find(HMENU handle) const {
  const auto found = mMenus.find(handle);
  return found == mMenus.end() ? nullptr : found->second.get();
}

bool MenuTable::Destroy(HMENU handle) {
  const auto found = mMenus.find(handle);
  if (found == mMenus.end()) return false;
  // Ownership is taken out before erasing, so the items stay readable while the recursive Destroy
  // calls change the map.
  const std::unique_ptr<Menu> menu = std::move(found->second);
  mMenus.erase(found);
  for (const MenuItem& item : menu->Items()) {
    if (item.submenu) Destroy(item.submenu);
  }
  return true;
}

}  // namespace winapi
