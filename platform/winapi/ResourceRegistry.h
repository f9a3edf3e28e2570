#pragma once

#include <map>

#include "platform/winapi/DialogTemplate.h"
#include "platform/winapi/MenuTemplate.h"

namespace winapi {

// The program's registered dialog and menu resources, by number.
class ResourceRegistry {
 public:
  static ResourceRegistry& Instance();

  void AddDialog(int id, const DialogTemplate& dialog) { mDialogs[id] = dialog; }
  void AddMenu(int id, const MenuTemplate& menu) { mMenus[id] = menu; }
  // Null when nothing is registered under the number (or name) given;
  // resources have numbers only.
  const DialogTemplate* FindDialog(LPCSTR name) const;
  const MenuTemplate* FindMenu(LPCSTR name) const;
  const MenuTemplate* FindMenu(int id) const;

 private:
  std::map<int, DialogTemplate> mDialogs;
  std::map<int, MenuTemplate> mMenus;
};

}  // namespace winapi
