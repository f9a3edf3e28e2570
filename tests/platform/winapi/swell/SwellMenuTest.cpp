// Menus from entry lists and resource records; copying, reading and
// extending them.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/winapi/MenuTable.h"
#include "platform/winapi/Windows.h"
#include "platform/winapi/swell/SwellMenus.h"

namespace {

// Command ids of the main menu's items; kMainMenu is the resource id that the fixture registers.
constexpr WORD kAbout = 40005;
constexpr WORD kPreferences = 40006;
constexpr WORD kQuit = 40007;
constexpr int kMainMenu = 40004;

// The program's menu: File and Help.
const SwellMenuEntry kMainMenuEntries[] = {
    {"/.BO^O:&File", 0, 0}, {"Preferences...", kPreferences, 0},
    {"&Quit", kQuit, 0},    {"EN%%%^:", 0, 0},
    {"/.BO^O:&Help", 0, 0}, {"&About", kAbout, 0},
    {"EN%%%^:", 0, 0},
};

// Builder for the main menu record; 7 is the entry count, and the generator's answer decides
// whether the load succeeds.
int BuildMainMenu(HMENU menu) { return SWELL_GenerateMenuFromList(menu, kMainMenuEntries, 7); }

std::string TextAt(HMENU menu, UINT position) {
  char text[64] = {};
  MENUITEMINFO info{};
  info.cbSize = sizeof info;
  info.fMask = MIIM_STRING;
  info.dwTypeData = text;
  info.cch = sizeof text;
  return GetMenuItemInfo(menu, position, TRUE, &info) ? text : "<none>";
}

// ~0u marks an item that cannot be read, distinct from the 0 that a submenu title carries.
UINT IdAt(HMENU menu, UINT position) {
  MENUITEMINFO info{};
  info.fMask = MIIM_ID;
  return GetMenuItemInfo(menu, position, TRUE, &info) ? info.wID : ~0u;
}

// A menu written out, submenus in brackets: "&File[Preferences...=40006 ...]".
std::string Describe(HMENU menu) {
  std::string text;
  for (int i = 0; i < GetMenuItemCount(menu); ++i) {
    if (i > 0) text += " ";
    text += TextAt(menu, i);
    if (const HMENU submenu = GetSubMenu(menu, i)) {
      text += "[" + Describe(submenu) + "]";
    } else {
      text += "=" + std::to_string(IdAt(menu, i));
    }
  }
  return text;
}

// A new menu filled from the list, with the generator's result.
HMENU MenuFrom(const std::vector<SwellMenuEntry>& entries, int* pResult = nullptr) {
  // A new empty menu from the table, so each call builds into its own handle.
  const HMENU menu = winapi::MenuTable::Instance().Create().Handle();
  const int result =
      SWELL_GenerateMenuFromList(menu, entries.data(), static_cast<int>(entries.size()));
  if (pResult) *pResult = result;
  return menu;
}

class SwellMenuTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Static, so the record outlives every load. The check links it at the front of the global
    // chain only once; without it, a second SetUp would set its next to itself and the chain would
    // loop.
    static SwellMenuResource mainMenu{kMainMenu, &BuildMainMenu, nullptr};
    if (SWELL_MenuResources != &mainMenu) {
      mainMenu.next = SWELL_MenuResources;
      SWELL_MenuResources = &mainMenu;
    }
  }
};

TEST_F(SwellMenuTest, TheProgramsListGivesFileAndHelp) {
  const HMENU menu = SWELL_LoadMenu(SWELL_MenuResources, kMainMenu);
  ASSERT_NE(nullptr, menu);
  EXPECT_EQ("&File[Preferences...=40006 &Quit=40007] &Help[&About=40005]", Describe(menu));
  EXPECT_EQ(0u, IdAt(menu, 0)) << "a submenu's title carries no command";
  EXPECT_TRUE(DestroyMenu(menu));
}

TEST_F(SwellMenuTest, SubmenusNestAsTheListOpensAndClosesThem) {
  int result = -2;
  const HMENU menu = MenuFrom({{"/.BO^O:Outer", 0, 0},
                               {"/.BO^O:Inner", 0, 0},
                               {"Deep", 1, 0},
                               {"EN%%%^:", 0, 0},
                               {"After", 2, 0},
                               {"EN%%%^:", 0, 0},
                               {"Top", 3, 0}},
                              &result);
  // 0 from the generator: every submenu opened in the list was closed.
  EXPECT_EQ(0, result);
  EXPECT_EQ("Outer[Inner[Deep=1] After=2] Top=3", Describe(menu));
}

TEST_F(SwellMenuTest, AListThatClosesTooMuchOrTooLittleIsRefused) {
  struct Case {
    const char* name;
    std::vector<SwellMenuEntry> entries;
    const char* menu;
  };
  // Each list still builds what it can: the stray closer is skipped, the open submenu keeps its
  // item, and the misspelt closer becomes an ordinary item with id 0; each result is still -1.
  const Case cases[] = {
      {"a closer with nothing open", {{"A", 1, 0}, {"EN%%%^:", 0, 0}, {"B", 2, 0}}, "A=1 B=2"},
      {"a submenu left open", {{"/.BO^O:File", 0, 0}, {"A", 1, 0}}, "File[A=1]"},
      {"a misspelt closer", {{"/.BO^O:File", 0, 0}, {"EN%%^:", 0, 0}}, "File[EN%%^:=0]"},
  };
  for (const Case& c : cases) {
    int result = 0;
    EXPECT_EQ(c.menu, Describe(MenuFrom(c.entries, &result))) << c.name;
    EXPECT_EQ(-1, result) << c.name;
  }
  static const SwellMenuEntry open[] = {{"/.BO^O:File", 0, 0}};
  static SwellMenuResource unclosed{
      9, [](HMENU menu) { return SWELL_GenerateMenuFromList(menu, open, 1); }, nullptr};
  // A builder's -1 makes the load return null; 4711 names no record, which sets
  // ERROR_RESOURCE_NAME_NOT_FOUND.
  EXPECT_EQ(nullptr, SWELL_LoadMenu(&unclosed, 9)) << "a builder's failure fails the load";
  EXPECT_EQ(nullptr, SWELL_LoadMenu(SWELL_MenuResources, 4711));
  EXPECT_EQ(ERROR_RESOURCE_NAME_NOT_FOUND, GetLastError());
}

TEST_F(SwellMenuTest, ADuplicateIsACopyOfItsOwnDownToTheSubmenus) {
  const HMENU original = SWELL_LoadMenu(SWELL_MenuResources, kMainMenu);
  const HMENU copy = SWELL_DuplicateMenu(original);
  ASSERT_NE(nullptr, copy);
  EXPECT_EQ(Describe(original), Describe(copy));
  // Different submenu handles show that the copy does not share its submenus.
  EXPECT_NE(GetSubMenu(original, 0), GetSubMenu(copy, 0));
  MENUITEMINFO info{};
  info.fMask = MIIM_ID | MIIM_STRING;
  info.wID = 7;
  info.dwTypeData = const_cast<char*>("Extra");
  // Inserting into the copy and then destroying the original leaves the copy whole, with Extra
  // first in its Help submenu.
  ASSERT_TRUE(InsertMenuItem(GetSubMenu(copy, 1), 0, TRUE, &info));
  EXPECT_TRUE(DestroyMenu(original));
  EXPECT_EQ("&File[Preferences...=40006 &Quit=40007] &Help[Extra=7 &About=40005]", Describe(copy));
  EXPECT_EQ(nullptr, SWELL_DuplicateMenu(original));
}

TEST_F(SwellMenuTest, InsertingBeforeAPositionOrACommand) {
  const HMENU bar = SWELL_LoadMenu(SWELL_MenuResources, kMainMenu);
  // As a program adds a submenu to a menu bar: a string item with a text,
  // state 0, identifier 0 and a submenu.
  MENUITEMINFO info{};
  info.cbSize = sizeof info;
  info.fMask = MIIM_TYPE | MIIM_STATE | MIIM_ID | MIIM_SUBMENU;
  info.fType = MFT_STRING;
  // The Tools submenu is a copy of Help, so its only item also reads &About=40005.
  info.hSubMenu = SWELL_DuplicateMenu(GetSubMenu(bar, 1));
  info.dwTypeData = const_cast<char*>("&Tools");
  ASSERT_TRUE(InsertMenuItem(bar, 1, TRUE, &info));
  MENUITEMINFO separator{};
  separator.fMask = MIIM_FTYPE;
  separator.fType = MFT_SEPARATOR;
  // By command: the separator lands before Quit inside File and prints as =0, having no text and
  // id 0.
  ASSERT_TRUE(InsertMenuItem(bar, kQuit, FALSE, &separator))
      << "before the command, in its submenu";
  MENUITEMINFO last{};
  last.fMask = MIIM_STRING | MIIM_ID;
  last.wID = 9;
  last.dwTypeData = const_cast<char*>("Last");
  ASSERT_TRUE(InsertMenuItem(bar, 99, TRUE, &last)) << "past the end appends";
  EXPECT_EQ(
      "&File[Preferences...=40006 =0 &Quit=40007] &Tools[&About=40005] &Help[&About=40005] Last=9",
      Describe(bar));
  EXPECT_FALSE(InsertMenuItem(bar, 12345, FALSE, &last)) << "no such command";
  info.hSubMenu = reinterpret_cast<HMENU>(0x4444);
  // An hSubMenu that names no menu makes the insert fail; the count check confirms that 0x4444 is
  // not a menu.
  EXPECT_FALSE(InsertMenuItem(bar, 0, TRUE, &info)) << "no such submenu";
  EXPECT_EQ(-1, GetMenuItemCount(reinterpret_cast<HMENU>(0x4444)));
}

TEST_F(SwellMenuTest, ReadingAnItemByCommandAndIntoASmallBuffer) {
  const HMENU bar = SWELL_LoadMenu(SWELL_MenuResources, kMainMenu);
  char text[5] = {};
  MENUITEMINFO info{};
  info.fMask = MIIM_STRING | MIIM_FTYPE | MIIM_SUBMENU | MIIM_STATE;
  info.fState = 77;
  info.dwTypeData = text;
  // A 5-byte buffer takes four characters and the terminator, so the result is "Pref".
  info.cch = sizeof text;
  ASSERT_TRUE(GetMenuItemInfo(bar, kPreferences, FALSE, &info));
  EXPECT_STREQ("Pref", text);
  // cch comes back as the full length of "Preferences...", 14, not as the number of bytes written.
  EXPECT_EQ(14u, info.cch) << "the whole text's length";
  EXPECT_EQ(MFT_STRING, info.fType);
  EXPECT_EQ(nullptr, info.hSubMenu);
  // The 77 set beforehand is overwritten with the item's state.
  EXPECT_EQ(0u, info.fState);
  info.dwTypeData = nullptr;
  // A null dwTypeData asks only for the length; position 1 is Help, whose submenu also comes back.
  ASSERT_TRUE(GetMenuItemInfo(bar, 1, TRUE, &info));
  EXPECT_EQ(5u, info.cch) << "\"&Help\"";
  EXPECT_EQ(GetSubMenu(bar, 1), info.hSubMenu);
  // The bar holds two items, so position 2 fails.
  EXPECT_FALSE(GetMenuItemInfo(bar, 2, TRUE, &info));
  EXPECT_EQ(nullptr, GetSubMenu(bar, 2));
  EXPECT_EQ(nullptr, GetSubMenu(GetSubMenu(bar, 0), 0)) << "a command has no submenu";
}

}  // namespace
