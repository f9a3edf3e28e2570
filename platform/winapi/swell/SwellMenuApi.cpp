// The menu calls of SwellMenus.h over the layer's menu table.

#include <algorithm>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "platform/winapi/MenuTable.h"
#include "platform/winapi/WinBase.h"
#include "platform/winapi/swell/SwellMenus.h"

using winapi::Menu;
using winapi::MenuItem;
using winapi::MenuTable;

SwellMenuResource* SWELL_MenuResources = nullptr;

namespace {

// Every menu call resolves its handle here, so an unknown handle sets ERROR_INVALID_MENU_HANDLE
// before the caller returns its failure value.
Menu* FindMenu(HMENU handle) {
  Menu* pMenu = MenuTable::Instance().Find(handle);
  if (!pMenu) SetLastError(ERROR_INVALID_MENU_HANDLE);
  return pMenu;
}

// A text shorter than the prefix compares unequal, so it is false.
bool StartsWith(const std::string& text, const char* prefix) {
  return text.compare(0, std::strlen(prefix), prefix) == 0;
}

// Each item is copied by value, and each submenu the table still knows is replaced by a fresh
// recursive copy, so the new tree shares no menu with the source. A submenu handle the table no
// longer knows is copied as it stands.
HMENU Copy(const Menu& source) {
  Menu& copy = MenuTable::Instance().Create();
  for (MenuItem item : source.Items()) {
    if (const Menu* pSubmenu = MenuTable::Instance().Find(item.submenu)) {
      item.submenu = Copy(*pSubmenu);
    }
    copy.Append(item);
  }
  return copy.Handle();
}

// Where an item is: its menu and its index there; a null menu when there is
// no such item. By command the item may lie in a submenu, as Windows looks.
std::pair<Menu*, int> Locate(Menu& menu, UINT item, bool byPosition) {
  // The position is unsigned, so a negative int passed in arrives huge and counts as missing.
  if (byPosition) {
    const bool exists = item < static_cast<UINT>(menu.Count());
    return {exists ? &menu : nullptr, static_cast<int>(item)};
  }
  for (int i = 0; i < menu.Count(); ++i) {
    const MenuItem& entry = menu.Items()[i];
    // A submenu item is never matched by its id; its items are searched depth first instead, so
    // the first match in list order wins, including one inside an earlier submenu.
    if (!entry.separator && !entry.submenu && entry.id == item) return {&menu, i};
    if (Menu* pSubmenu = MenuTable::Instance().Find(entry.submenu)) {
      const auto found = Locate(*pSubmenu, item, false);
      if (found.first) return found;
    }
  }
  return {nullptr, -1};
}

// True when any bit of the mask is set, so MIIM_FTYPE | MIIM_TYPE accepts either the new or the
// old flag.
bool Asks(const MENUITEMINFO& info, UINT mask) { return (info.fMask & mask) != 0; }

// The text is cut to cch - 1 bytes plus a terminator. For example, "Open" with cch 3 writes "Op".
// cch always ends as the full length (4 here), so the caller learns the size it needs.
void CopyText(const std::string& text, MENUITEMINFO& info) {
  if (info.dwTypeData && info.cch > 0) {
    const size_t count = std::min<size_t>(text.size(), info.cch - 1);
    std::memcpy(info.dwTypeData, text.data(), count);
    info.dwTypeData[count] = '\0';
  }
  info.cch = static_cast<UINT>(text.size());
}

}  // namespace

// An empty list (count 0) leaves the menu as it was and answers 0.
int SWELL_GenerateMenuFromList(HMENU menu, const SwellMenuEntry* entries, int count) {
  Menu* pRoot = FindMenu(menu);
  if (!pRoot) return -1;
  // The menus open along the list, the innermost last.
  std::vector<Menu*> open{pRoot};
  bool wellFormed = true;
  for (int i = 0; i < count; ++i) {
    const std::string text = entries[i].text ? entries[i].text : "";
    // A closer with no submenu open is skipped, but it marks the list as ill formed.
    if (text == kSwellSubmenuCloser) {
      if (open.size() > 1) {
        open.pop_back();
      } else {
        wellFormed = false;
      }
      continue;
    }
    MenuItem item;
    item.id = entries[i].id;
    if (StartsWith(text, kSwellSubmenuPrefix)) {
      Menu& submenu = MenuTable::Instance().Create();
      // The prefix followed by "File" gives the submenu the title "File"; the entry's id is kept
      // on the item too.
      item.text = text.substr(std::strlen(kSwellSubmenuPrefix));
      item.submenu = submenu.Handle();
      open.back()->Append(item);
      // Entries that follow go into this submenu until its closer pops it off.
      open.push_back(&submenu);
    } else {
      item.text = text;
      open.back()->Append(item);
    }
  }
  // For example, a prefix entry followed by one item and no closer leaves two menus open and
  // answers -1, though both items are already in place.
  return wellFormed && open.size() == 1 ? 0 : -1;
}

HMENU SWELL_LoadMenu(const SwellMenuResource* resources, int id) {
  const SwellMenuResource* pResource = resources;
  while (pResource && pResource->id != id) pResource = pResource->next;
  if (!pResource || !pResource->builder) {
    SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
    return nullptr;
  }
  const HMENU menu = MenuTable::Instance().Create().Handle();
  // A negative answer destroys the fresh menu so no half-filled menu survives, and the failure is
  // reported as not found.
  if (pResource->builder(menu) < 0) {
    MenuTable::Instance().Destroy(menu);
    SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
    return nullptr;
  }
  return menu;
}

HMENU SWELL_DuplicateMenu(HMENU menu) {
  const Menu* pMenu = FindMenu(menu);
  return pMenu ? Copy(*pMenu) : nullptr;
}

int GetMenuItemCount(HMENU menu) {
  const Menu* pMenu = FindMenu(menu);
  return pMenu ? pMenu->Count() : -1;
}

HMENU GetSubMenu(HMENU menu, int position) {
  const Menu* pMenu = FindMenu(menu);
  // The range is checked here rather than through Locate; a command item or a separator yields its
  // null submenu.
  if (!pMenu || position < 0 || position >= pMenu->Count()) return nullptr;
  return pMenu->Items()[position].submenu;
}

BOOL GetMenuItemInfo(HMENU menu, UINT item, BOOL byPosition, MENUITEMINFO* info) {
  Menu* pMenu = FindMenu(menu);
  if (!pMenu || !info) return FALSE;
  const auto [pHolder, index] = Locate(*pMenu, item, byPosition);
  if (!pHolder) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  const MenuItem& entry = pHolder->Items()[index];
  // Only the fields that fMask names are written; every other field keeps the caller's value.
  if (Asks(*info, MIIM_FTYPE | MIIM_TYPE))
    info->fType = entry.separator ? MFT_SEPARATOR : MFT_STRING;
  // Menus here keep no state, so the state always reads 0.
  if (Asks(*info, MIIM_STATE)) info->fState = 0;
  if (Asks(*info, MIIM_ID)) info->wID = entry.id;
  if (Asks(*info, MIIM_SUBMENU)) info->hSubMenu = entry.submenu;
  if (Asks(*info, MIIM_STRING | MIIM_TYPE)) CopyText(entry.text, *info);
  return TRUE;
}

BOOL InsertMenuItem(HMENU menu, UINT item, BOOL byPosition, const MENUITEMINFO* info) {
  Menu* pMenu = FindMenu(menu);
  if (!pMenu || !info) return FALSE;
  // The default place is the end. By position, an index at or past the count keeps that default,
  // so the item is appended instead of failing in Locate.
  std::pair<Menu*, int> place{pMenu, pMenu->Count()};
  if (!byPosition || item < static_cast<UINT>(pMenu->Count()))
    place = Locate(*pMenu, item, byPosition);
  // A given submenu must be null or known to the table; without MIIM_SUBMENU nothing is checked.
  const bool knownSubmenu =
      !Asks(*info, MIIM_SUBMENU) || !info->hSubMenu || MenuTable::Instance().Find(info->hSubMenu);
  if (!place.first || !knownSubmenu) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  MenuItem entry;
  // An item is a separator only when a type flag is asked and fType has MFT_SEPARATOR; a separator
  // then ignores any text.
  entry.separator = Asks(*info, MIIM_FTYPE | MIIM_TYPE) && (info->fType & MFT_SEPARATOR);
  if (Asks(*info, MIIM_ID)) entry.id = info->wID;
  if (Asks(*info, MIIM_SUBMENU)) entry.submenu = info->hSubMenu;
  if (!entry.separator && Asks(*info, MIIM_STRING | MIIM_TYPE) && info->dwTypeData) {
    entry.text = info->dwTypeData;
  }
  // By command, the item goes into whichever menu holds the match, which may be a submenu.
  place.first->Insert(place.second, entry);
  return TRUE;
}
