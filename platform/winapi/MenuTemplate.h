#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/winapi/WinTypes.h"

namespace winapi {

// One entry of a menu resource: a command with its identifier, a submenu
// (items not empty) or a separator (no text, no identifier). An '&' in the
// text marks the next letter as the entry's mnemonic ("&&" is an '&').
struct MenuItemTemplate {
  // A separator.
  MenuItemTemplate() = default;
  // A command.
  MenuItemTemplate(std::string text, UINT id) : text(std::move(text)), id(id) {}
  // A submenu.
  MenuItemTemplate(std::string text, std::vector<MenuItemTemplate> items)
      : text(std::move(text)), items(std::move(items)) {}

  std::string text;
  UINT id = 0;
  std::vector<MenuItemTemplate> items;
};

// A menu bar's entries, each a submenu as a menu bar has them.
using MenuTemplate = std::vector<MenuItemTemplate>;

}  // namespace winapi
