// A window's menu bar from a menu resource: commands by mouse and keyboard.

#include "WinapiTestKit.h"
#include "platform/winapi/Look.h"
#include "platform/winapi/UserInput.h"

namespace {

constexpr UINT kAbout = 40005;
constexpr UINT kPreferences = 40006;
constexpr UINT kQuit = 40007;
constexpr int kMenu = 40004;

class MenuTest : public ModelTest {
 protected:
  void SetUp() override {
    ModelTest::SetUp();
    winapi::RegisterMenuTemplate(
        kMenu, {{"&File", {{"Preferences...", kPreferences}, {}, {"&Quit", kQuit}}},
                {"&Help", {{"&About", kAbout}}}});
    winapi::DialogTemplate dialog = kit::Dialog("Main", 300, 200, {});
    dialog.menu = kMenu;
    main = Open(600, dialog, script, GetDesktopWindow());
    ASSERT_TRUE(main);
    ShowWindow(main, SW_SHOW);
  }

  // The commands the window heard, from menus (notification code 0).
  std::vector<int> MenuCommands() const {
    std::vector<int> ids;
    for (const auto& [id, code] : script.commands) {
      EXPECT_EQ(0, code);
      ids.push_back(id);
    }
    return ids;
  }
  // A click at a point of the menu bar: x across, in its middle.
  void ClickBar(int x) {
    winapi::ClickAt(main, x, -winapi::Look::kMenuBarHeight / 2);
    winapi::RunUntilIdle();
  }
  void Key(WPARAM key, bool alt = false) {
    winapi::PressKey(main, key, false, false, alt);
    winapi::RunUntilIdle();
  }

  ScriptedDialog script;
  HWND main = nullptr;
};

TEST_F(MenuTest, PickingAnItemSendsItsCommand) {
  for (const UINT command : {kPreferences, kQuit, kAbout}) {
    winapi::PickMenuItem(main, command);
    winapi::RunUntilIdle();
  }
  EXPECT_EQ((std::vector<int>{kPreferences, kQuit, kAbout}), MenuCommands());
  EXPECT_EQ(nullptr, FindWindowA("#32768", nullptr)) << "no menu left open";
}

TEST_F(MenuTest, MnemonicsAndArrowKeysWork) {
  Key('F', true);  // Alt+F: the File menu, its first item lit
  ASSERT_NE(nullptr, FindWindowA("#32768", nullptr));
  Key('Q');
  Key('H', true);
  Key(VK_RETURN);
  Key('F', true);
  Key(VK_RIGHT);  // to Help
  Key(VK_DOWN);   // wraps to its only item
  Key(VK_RETURN);
  Key('F', true);
  Key(VK_DOWN);  // past the separator
  Key(VK_RETURN);
  Key('H', true);
  Key(VK_ESCAPE);
  EXPECT_EQ((std::vector<int>{kQuit, kAbout, kAbout, kQuit}), MenuCommands());
  EXPECT_EQ(nullptr, FindWindowA("#32768", nullptr));
}

TEST_F(MenuTest, AClickOutsideOrOnTheOpenTitleClosesTheMenu) {
  ClickBar(10);  // on "File"
  ASSERT_NE(nullptr, FindWindowA("#32768", nullptr));
  ClickBar(10);
  EXPECT_EQ(nullptr, FindWindowA("#32768", nullptr));
  ClickBar(10);
  winapi::ClickAt(main, 200, 150);
  winapi::RunUntilIdle();
  EXPECT_EQ(nullptr, FindWindowA("#32768", nullptr));
  EXPECT_TRUE(MenuCommands().empty());
}

TEST_F(MenuTest, ThePointerMovingAlongTheBarOpensTheMenuUnderIt) {
  ClickBar(10);  // "File" open
  const HWND file = FindWindowA("#32768", nullptr);
  ASSERT_NE(nullptr, file);
  // The pointer goes to "Help": its menu replaces File's; a click on its
  // first row is About.
  winapi::UserInput::MouseAt(main, winapi::UserInput::Mouse::kMove, 70, 10);
  winapi::RunUntilIdle();
  const HWND help = FindWindowA("#32768", nullptr);
  ASSERT_NE(nullptr, help);
  EXPECT_FALSE(IsWindow(file));
  const RECT rect = RectOf(help);
  winapi::UserInput::MouseAt(help, winapi::UserInput::Mouse::kDown, 30, 10);
  winapi::UserInput::MouseAt(help, winapi::UserInput::Mouse::kUp, 30, 10);
  winapi::RunUntilIdle();
  EXPECT_EQ(std::vector<int>{kAbout}, MenuCommands());
  EXPECT_GT(rect.left, RectOf(main).left) << "Help's menu drops from its title";
}

TEST_F(MenuTest, SetMenuGivesTheBarsRoomToTheClientArea) {
  RECT before{};
  GetClientRect(main, &before);
  const HMENU menu = GetMenu(main);
  ASSERT_NE(nullptr, menu);
  EXPECT_TRUE(SetMenu(main, nullptr));
  RECT without{};
  GetClientRect(main, &without);
  EXPECT_EQ(before.bottom + winapi::Look::kMenuBarHeight, without.bottom);
  ClickBar(10);
  EXPECT_EQ(nullptr, FindWindowA("#32768", nullptr));
  EXPECT_TRUE(SetMenu(main, menu));
  const HMENU loaded = LoadMenuA(nullptr, MAKEINTRESOURCE(kMenu));
  ASSERT_NE(nullptr, loaded);
  EXPECT_TRUE(SetMenu(main, loaded));
  EXPECT_TRUE(DestroyMenu(menu));
  EXPECT_EQ(nullptr, LoadMenuA(nullptr, MAKEINTRESOURCE(kMenu + 1)));
}

}  // namespace
