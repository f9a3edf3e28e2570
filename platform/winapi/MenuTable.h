#pragma once

#include <map>
#include <memory>

#include "platform/winapi/Menu.h"
#include "platform/winapi/MenuTemplate.h"

namespace winapi {

// Every menu of the program, by handle.
class MenuTable {
 public:
  static MenuTable& Instance();

  Menu& Create();
  // A menu bar built from a resource, its submenus with it.
  HMENU Load(const MenuTemplate& resource);
  // Null for an unknown or destroyed handle.
  Menu* Find(HMENU handle) const;
  // Destroys the menu and its submenus.
  bool Destroy(HMENU handle);

 private:
  void Fill(Menu& menu, const std::vector<MenuItemTemplate>& items);

  std::map<HMENU, std::unique_ptr<Menu>> mMenus;
  ULONG_PTR mNextHandle = 0x20000;
};

}  // namespace winapi
