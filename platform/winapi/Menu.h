#pragma once

#include <string>
#include <vector>

#include "platform/winapi/WinTypes.h"

namespace winapi {

// One entry of a menu: a command (text and identifier), a submenu, or a
// separator. A grayed command shows grey and a disabled one as it is (a
// heading); neither can be chosen. A default entry shows bold.
struct MenuItem {
  std::string text;
  UINT id = 0;
  HMENU submenu = nullptr;
  bool separator = false;
  bool checked = false;
  bool grayed = false;
  bool disabled = false;
  bool isDefault = false;

  bool CanBeChosen() const { return !separator && !submenu && !grayed && !disabled; }
};

// A menu: a menu bar or a drop-down menu, its entries in order.
class Menu {
 public:
  explicit Menu(HMENU handle) : mHandle(handle) {}

  HMENU Handle() const { return mHandle; }
  const std::vector<MenuItem>& Items() const { return mItems; }
  int Count() const { return static_cast<int>(mItems.size()); }
  void Append(const MenuItem& item) { mItems.push_back(item); }
  // Before the entry at position; at the end for a position past it.
  void Insert(int position, const MenuItem& item);
  // The index of the first entry whose submenu holds command id; -1 when none.
  int SubmenuHolding(UINT id) const;

 private:
  HMENU mHandle;
  std::vector<MenuItem> mItems;
};

}  // namespace winapi
