/*
 * Keeps a menu's entries and finds which entry's submenu holds a command, looking submenus up by
 * handle in MenuTable.
 */
#include "platform/winapi/Menu.h"

#include "platform/winapi/MenuTable.h"

namespace winapi {

void Menu::Insert(int position, const MenuItem& item) {
  // Negative or too large positions append.
  const int at = position < 0 || position > Count() ? Count() : position;
  mItems.insert(mItems.begin() + at, item);
}

int Menu::SubmenuHolding(UINT id) const {
  for (int i = 0; i < Count(); ++i) {
    const Menu* pSubmenu = MenuTable::Instance().Find(mItems[i].submenu);
    if (!pSubmenu) continue;
    for (const MenuItem& item : pSubmenu->Items()) {
      // Looks one level deep, skipping separators and nested submenus.
      if (!item.separator && !item.submenu && item.id == id) return i;
    }
  }
  return -1;
}

}  // namespace winapi
