// The macOS variant as the application drives it: what each AppMessage does
// and answers, a launch, commands from the menu bar, and each way to the end.

#include <gtest/gtest.h>
#include <signal.h>

#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>

#include "MacProgramKit.h"
#include "app/AudioDevices.h"
#include "app/MainDialog.h"
#include "app/MidiPorts.h"
#include "app/PluginInstance.h"
#include "app/ProgramStartUp.h"
#include "app/ResourceIds.h"
#include "app/SettingsFile.h"
#include "app/macos/HandleAppMessage.h"
#include "tests/platform/winapi/support/SimulatedUser.h"

namespace fs = std::filesystem;

namespace {

using winapi::PickMenuItem;
using winapi::WhenIdle;

// Nothing of the program is left once the application has ended.
void ExpectAllTornDown(const std::string& way) {
  // Each global the program sets up must be reset, and way names the ending in any failure
  // message.
  EXPECT_EQ(MainWindow, nullptr) << way;
  EXPECT_EQ(PluginInstance, nullptr) << way;
  EXPECT_EQ(Audio, nullptr) << way;
  EXPECT_EQ(MidiIn, nullptr) << way;
  EXPECT_EQ(MidiOut, nullptr) << way;
  EXPECT_EQ(CurrentSettings, nullptr) << way;
  EXPECT_EQ(SettingsFilePath, "") << way;
}

using HandleAppMessageTest = MacProgramTest;

// A program menu with submenus between its first and its last.
const SwellMenuEntry kLongerMenu[] = {
    {"/.BO^O:&File", 0, 0}, {"&Quit", IDM_QUIT, 0},   {"EN%%%^:", 0, 0},
    {"/.BO^O:&Edit", 0, 0}, {"Undo", 7, 0},           {"EN%%%^:", 0, 0},
    {"/.BO^O:&View", 0, 0}, {"Zoom", 8, 0},           {"EN%%%^:", 0, 0},
    {"/.BO^O:&Help", 0, 0}, {"&About", IDM_ABOUT, 0}, {"EN%%%^:", 0, 0},
};

// 12 is the number of entries in kLongerMenu.
int BuildLongerMenu(HMENU menu) { return SWELL_GenerateMenuFromList(menu, kLongerMenu, 12); }

}  // namespace

TEST_F(HandleAppMessageTest, EachWayToTheEndDestroysTheWindowAndThenTearsDownOnce) {
  // Each row names a way to end, the action that takes it while the program idles, and the entries
  // heard() must hold after the launch's.
  struct Row {
    const char* way;
    std::function<void()> end;
    Heard heard;
  };
  // Only Quit in the menu bar records a command entry first; its 40007 is the quit item's id, as
  // the menu description in AppResourcesTest shows. Every other way hears the same three entries.
  const Row rows[] = {
      {"the main window's close box",
       [] { winapi::ClickCloseBox(MainWindow); },
       {"4=0", "shut down", "3=0"}},
      {"Quit in the menu bar",
       [] { PickMenuItem(MenuBar(), IDM_QUIT); },
       {"153:40007=0", "4=0", "shut down", "3=0"}},
      {"the application's own quit",
       [] { winapi::ClickCloseBox(MenuBar()); },
       {"4=0", "shut down", "3=0"}},
      {"SIGTERM", [] { raise(SIGTERM); }, {"4=0", "shut down", "3=0"}},
      {"SIGHUP", [] { raise(SIGHUP); }, {"4=0", "shut down", "3=0"}},
  };
  for (const Row& row : rows) {
    // heard() is cleared so that each row's run is compared on its own.
    heard().clear();
    bool running = false;
    HMENU menu = nullptr;
    WhenIdle([&] {
      // These are read while the program runs, because once Run() returns all of them are expected
      // to be torn down.
      running = MainWindow && IsWindowVisible(MainWindow) && PluginInstance && CurrentSettings;
      menu = GetMenu(MainWindow);
      row.end();
    });
    Run();
    EXPECT_TRUE(running) << row.way;
    EXPECT_NE(menu, nullptr) << row.way << ": the window has the menu bar's copy";
    EXPECT_EQ(heard(), LaunchThen(row.heard)) << row.way;
    ExpectAllTornDown(row.way);
    EXPECT_EQ(MenuBar(), nullptr) << row.way;
  }
}

TEST_F(HandleAppMessageTest, MenuBarCommandsReachTheMainWindowAsItsCommands) {
  std::vector<std::string> boxes;
  winapi::SetMessageBoxHook(
      [&](HWND owner, const std::string& text, const std::string& caption, UINT type) {
        // Each box is recorded together with whether the main window owned it and whether it was
        // plain MB_OK. One string then checks owner, caption, text and type.
        boxes.push_back((owner == MainWindow ? "main: " : "other: ") + caption + ": " + text +
                        (type == MB_OK ? "" : " (not MB_OK)"));
        return IDOK;
      });
  bool preferencesOpen = false;
  WhenIdle([] {
    // Neither a command 0 nor the high word's notification is looked at.
    HandleAppMessage(kAppCommand, 0);
    // MAKELONG puts IDM_ABOUT in the low word and 1 in the high word. The About box must still
    // appear, which is why boxes expects the About text twice.
    HandleAppMessage(kAppCommand, MAKELONG(IDM_ABOUT, 1));
    PickMenuItem(MenuBar(), IDM_PREFERENCES);
  });
  WhenIdle([&] {
    const HWND preferences = FindWindowA(nullptr, "Preferences");
    preferencesOpen = preferences != nullptr;
    winapi::PressKey(preferences, VK_ESCAPE);
  });
  WhenIdle([] { PickMenuItem(MenuBar(), IDM_ABOUT); });
  WhenIdle([] { PickMenuItem(MenuBar(), IDM_QUIT); });
  Run();
  const std::string about =
      "main: Brivox: BrivoxAxebench 1.2.0\nVisit https://brivox.invalid for updates";
  EXPECT_EQ(boxes, (std::vector<std::string>{about, about}));
  EXPECT_TRUE(preferencesOpen);
  // Only the three items picked from the menu bar appear as entries. The About sent straight to
  // HandleAppMessage shows its box without leaving an entry.
  EXPECT_EQ(heard(),
            LaunchThen({"153:40006=0", "153:40005=0", "153:40007=0", "4=0", "shut down", "3=0"}));
}

TEST_F(HandleAppMessageTest, TheOtherMessagesAnswerZeroAndDoNothing) {
  MSG key{};
  key.message = WM_KEYDOWN;
  key.wParam = VK_SPACE;
  struct Row {
    int message;
    UINT_PTR parameter;
  };
  // Every message here is sent before any launch, so no main window exists. Each must answer 0
  // without opening a window, writing settings or showing a box.
  const Row rows[] = {
      {kAppMayTerminate, 0},
      {kAppOpenFile, reinterpret_cast<UINT_PTR>("/tmp/song.wav")},
      {kAppOpenUntitled, 0},
      {kAppShouldOpenUntitled, 0},
      {kAppKeyEvent, reinterpret_cast<UINT_PTR>(&key)},
      {kAppActivation, 1},
      {kAppActivation, 0},
      {kAppCommand, IDM_ABOUT},  // no main window to take it
      {77, 0},
  };
  winapi::SetMessageBoxHook([](HWND, const std::string&, const std::string&, UINT) {
    ADD_FAILURE() << "a message box";
    return IDOK;
  });
  for (const Row& row : rows) {
    EXPECT_EQ(HandleAppMessage(row.message, row.parameter), 0) << row.message;
  }
  EXPECT_EQ(CurrentSettings, nullptr);
  EXPECT_EQ(FindWindowA(nullptr, nullptr), nullptr);
  // No Library folder under the test's home means no message wrote settings.
  EXPECT_FALSE(fs::exists(home.Path() + "/Library"));
}

// The program runs on with its defaults in memory when its folder cannot be
// made: no home can hold a folder under /proc.
TEST_F(HandleAppMessageTest, TheLoadAnswersOneWhenTheSettingsFolderCannotBeMade) {
  // No folder can be made under /proc, so the settings folder cannot be created under this HOME.
  const ScopedEnv unwritableHome("HOME", "/proc/axebench-no-home");
  std::string outputDevice;
  WhenIdle([&] {
    outputDevice = CurrentSettings->audioOutputDevice;
    PickMenuItem(MenuBar(), IDM_QUIT);
  });
  Run();
  ASSERT_FALSE(heard().empty());
  // The first entry records the load's answer of one, and the program still runs on to its last
  // entry.
  EXPECT_EQ(heard().front(), "1=1");
  EXPECT_EQ(heard().back(), "3=0");
  // The defaults held in memory still name an output device, even though nothing could be saved.
  EXPECT_EQ(outputDevice, "Built-in Output");
  EXPECT_FALSE(fs::exists("/proc/axebench-no-home"));
}

TEST_F(HandleAppMessageTest, AnErrorInTheStartEndsTheApplicationThroughTheTearDown) {
  // The plug maker throws while the program starts, before any plug exists.
  ProgramPlugMaker = [](RtMidiOut*, const uint16_t*) -> IPlugStandalone* {
    throw std::runtime_error("the editor's pictures are missing");
  };
  ::testing::internal::CaptureStderr();
  Run();
  const std::string errors = ::testing::internal::GetCapturedStderr();
  EXPECT_NE(errors.find("BrivoxAxebench stops on an error: the editor's pictures are missing\n"),
            std::string::npos)
      << errors;
  // The error path records no "shut down" entry, unlike every ending in the first test, yet it
  // still tears everything down.
  EXPECT_EQ(heard(), LaunchThen({"4=0", "3=0"}));
  EXPECT_TRUE(ProgramStoppedOnError());
  ExpectAllTornDown("after the error");
}

// The main window's menu, and the modal windows', is a copy of the
// application's menu bar with the program menu's middle submenus after the
// application menu: none of the program's own two.
TEST_F(HandleAppMessageTest, TheMainWindowsMenuIsTheApplicationsBarWithTheMiddleSubmenus) {
  const std::string application =
      "BrivoxAxebench [About BrivoxAxebench=40005  Preferences...=40006  Quit "
      "BrivoxAxebench=40007]";
  // This menu record uses the program's menu id and is built from kLongerMenu. Linked in front of
  // the list, it is the record found for IDR_MAIN_MENU, which is why Edit and View appear.
  SwellMenuResource longer{IDR_MAIN_MENU, &BuildLongerMenu, nullptr};
  struct Row {
    const char* menu;
    SwellMenuResource* record;  // in front of the program's; null: none
    std::string shown;
  };
  const Row rows[] = {
      {"the program's", nullptr, application},
      {"a longer one", &longer, application + " &Edit [Undo=7] &View [Zoom=8]"},
  };
  SwellMenuResource* const programs = SWELL_MenuResources;
  for (const Row& row : rows) {
    if (row.record) {
      // Linking the record in front hides the program's record without changing it. The list head
      // is put back after each run, so the next row sees only the program's record.
      row.record->next = programs;
      SWELL_MenuResources = row.record;
    }
    std::string shown;
    bool barShowsIt = false;
    bool modalShowsIt = false;
    WhenIdle([&] {
      shown = DescribeMenu(GetMenu(MainWindow));
      // The current menu must be the main window's copy twice: once with the main window up, and
      // once more while the modal Preferences dialog is open.
      barShowsIt = SWELL_GetCurrentMenu() == GetMenu(MainWindow);
      PickMenuItem(MenuBar(), IDM_PREFERENCES);
    });
    WhenIdle([&] {
      modalShowsIt = SWELL_GetCurrentMenu() == GetMenu(MainWindow);
      winapi::PressKey(FindWindowA(nullptr, "Preferences"), VK_ESCAPE);
      PickMenuItem(MenuBar(), IDM_QUIT);
    });
    Run();
    SWELL_MenuResources = programs;
    EXPECT_EQ(shown, row.shown) << row.menu;
    EXPECT_TRUE(barShowsIt) << row.menu;
    EXPECT_TRUE(modalShowsIt) << row.menu;
  }
}
