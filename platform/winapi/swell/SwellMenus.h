#pragma once

#include "platform/winapi/WinTypes.h"
#include "platform/winapi/WinUser.h"

// Menus described in code, and the calls that read, copy and extend menus.

struct SwellMenuResource {
  int id;
  // Fills a new, empty menu; a negative result means it could not.
  int (*builder)(HMENU menu);
  // The record registered before this one.
  SwellMenuResource* next;
};

// The program's menu resources, linked as SWELL_DialogResources are.
extern SwellMenuResource* SWELL_MenuResources;

// One entry of a menu list: a command item, unless the text opens a
// submenu (kSwellSubmenuPrefix followed by its title) or closes the one
// open (kSwellSubmenuCloser). The state is not kept: menus here have none.
struct SwellMenuEntry {
  const char* text;
  WORD id;
  WORD state;
};

constexpr const char* kSwellSubmenuPrefix = "/.BO^O:";
constexpr const char* kSwellSubmenuCloser = "EN%%%^:";

// Fills menu from the list, submenus nested as the list opens and closes
// them. 0; -1 when the list closes a submenu it did not open or leaves one
// open (what it read is in the menu all the same).
int SWELL_GenerateMenuFromList(HMENU menu, const SwellMenuEntry* entries, int count);
// A new menu filled by the builder of the first record of resources with
// the identifier; null (ERROR_RESOURCE_NAME_NOT_FOUND) when none has it or
// the builder answers a negative result.
HMENU SWELL_LoadMenu(const SwellMenuResource* resources, int id);
// A new menu with the same items as menu and copies of its submenus, so
// that neither changes or goes with the other. Null for an unknown menu.
HMENU SWELL_DuplicateMenu(HMENU menu);

// ---- Items

constexpr UINT MIIM_STATE = 0x0001;
constexpr UINT MIIM_ID = 0x0002;
constexpr UINT MIIM_SUBMENU = 0x0004;
constexpr UINT MIIM_TYPE = 0x0010;
constexpr UINT MIIM_STRING = 0x0040;
constexpr UINT MIIM_FTYPE = 0x0100;
constexpr UINT MFT_STRING = 0x0000;
constexpr UINT MFT_SEPARATOR = 0x0800;

// An item's description; fMask names the fields that count. The text is
// dwTypeData; reading it, cch is the buffer's size and becomes the text's
// length (without a buffer, only the length is given). The state reads 0
// and is not kept.
struct MENUITEMINFO {
  UINT cbSize;
  UINT fMask;
  UINT fType;
  UINT fState;
  UINT wID;
  HMENU hSubMenu;
  LPSTR dwTypeData;
  UINT cch;
};

// -1 for an unknown menu.
int GetMenuItemCount(HMENU menu);
// The submenu at the position; null for a command, a separator or no item.
HMENU GetSubMenu(HMENU menu, int position);
// The item at a position, or (byPosition FALSE) the command item with that
// identifier, looked for in the submenus too.
BOOL GetMenuItemInfo(HMENU menu, UINT item, BOOL byPosition, MENUITEMINFO* info);
// Inserts a new item before the item named as GetMenuItemInfo names it; by
// position, past the last item appends. A submenu given becomes the menu's:
// it goes when the menu goes.
BOOL InsertMenuItem(HMENU menu, UINT item, BOOL byPosition, const MENUITEMINFO* info);
