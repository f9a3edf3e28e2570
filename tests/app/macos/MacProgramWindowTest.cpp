// The macOS variant started as a user starts it, on an X display: its main
// window shows the editor, Preferences comes from the application menu, and
// the application menu's Quit ends it with 0. Skipped without a display.

#include <gtest/gtest.h>
#include <signal.h>
#include <string.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "EditorPicture.h"
#include "ProgramProcess.h"
#include "TempFolder.h"
#include "X11TestDriver.h"
#include "platform/winapi/Look.h"

namespace fs = std::filesystem;

namespace {

using winapi::Look;

constexpr int kEditorWidth = 728;
constexpr int kEditorHeight = 609;

// The driver waits five seconds at a time; a sanitized program starts slower.
bool WaitFor(const std::function<bool()>& condition) {
  for (int tries = 0; tries < 3; ++tries) {
    if (X11TestDriver::WaitFor(condition)) return true;
  }
  return false;
}

// The middle of a row of the application menu: About, a separator,
// Preferences..., a separator, Quit.
int ApplicationMenuRow(int row, int separators) {
  return Look::kPopupMargin + row * Look::kMenuRowHeight + separators * Look::kMenuSeparatorHeight +
         Look::kMenuRowHeight / 2;
}

class MacProgramWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    mUser = X11TestDriver::Open();
    if (!mUser) GTEST_SKIP() << "no display with XTest";
  }

  std::unique_ptr<ProgramProcess> Start() {
    return std::make_unique<ProgramProcess>(
        AXEBENCH_MAC_PROGRAM,
        ProgramProcess::Environment{{"HOME", mHome.Path()},
                                    {"JACK_DEFAULT_SERVER", "axebench-none-mac-window"},
                                    {"JACK_NO_START_SERVER", "1"},
                                    {"LSAN_OPTIONS", "suppressions=" AXEBENCH_LEAK_SUPPRESSIONS}},
        mHome.Path());
  }

  // The top-level window of the editor's size titled title; 0 when none.
  unsigned long WindowOfEditorSize(const std::string& title) {
    for (const X11TestDriver::Geometry& window : mUser->TopLevelWindows(false)) {
      if (window.width == kEditorWidth && window.height == kEditorHeight &&
          mUser->Title(window.id) == title) {
        return window.id;
      }
    }
    return 0;
  }

  // The application's menu bar: across the top of the screen.
  X11TestDriver::Geometry MenuBar() {
    for (const X11TestDriver::Geometry& window : mUser->TopLevelWindows(false)) {
      if (window.y == 0 && window.height == Look::kMenuBarHeight) return window;
    }
    return {};
  }

  // Opens the application menu from its title at the bar's left and clicks
  // the row.
  void PickFromApplicationMenu(int rowMiddle) {
    const X11TestDriver::Geometry bar = MenuBar();
    ASSERT_NE(bar.id, 0u) << "no menu bar";
    mUser->Click(bar.x + 15, bar.y + Look::kMenuBarHeight / 2);
    const X11TestDriver::Geometry menu = mUser->WaitForPopup();
    ASSERT_NE(menu.id, 0u) << "the application menu did not open";
    mUser->Click(menu.x + menu.width / 2, menu.y + rowMiddle);
  }

  std::unique_ptr<X11TestDriver> mUser;
  TempFolder mHome;
};

}  // namespace

TEST_F(MacProgramWindowTest, ItShowsTheEditorOpensPreferencesAndQuitsFromTheApplicationMenu) {
  const gfx::Surface editor = HeadlessEditor(AXEBENCH_RESOURCES);
  std::unique_ptr<ProgramProcess> program = Start();
  unsigned long window = 0;
  int differing = -1;
  const bool shown = WaitFor([&] {
    window = WindowOfEditorSize("BrivoxAxebench");
    differing = window ? DifferingPixels(mUser->Screenshot(window), 0, 0, editor) : -1;
    return differing == 0;
  });
  ASSERT_NE(window, 0u) << program->Errors();
  EXPECT_TRUE(shown) << differing << " pixels differ from the editor";
  // The window's menu is the application's bar, not a strip of its own.
  EXPECT_EQ(mUser->GeometryOf(window).height, kEditorHeight);

  PickFromApplicationMenu(ApplicationMenuRow(1, 1));
  const X11TestDriver::Geometry preferences = mUser->WaitForDialog("Preferences");
  ASSERT_NE(preferences.id, 0u) << "no Preferences dialog";
  EXPECT_EQ(preferences.width, 320);
  EXPECT_EQ(preferences.height, 420);
  mUser->Key("Escape");
  EXPECT_TRUE(mUser->WaitForGone("Preferences"));

  PickFromApplicationMenu(ApplicationMenuRow(2, 2));
  EXPECT_EQ(program->Wait(), 0) << program->Errors();
  EXPECT_EQ(program->Errors().find("stops on an error"), std::string::npos) << program->Errors();
  EXPECT_TRUE(
      fs::exists(mHome.Path() + "/Library/Application Support/BrivoxAxebench/settings.ini"));
}

// SIGTERM, SIGINT and SIGHUP end it as its Quit does: through the tear-down,
// with 0.
TEST_F(MacProgramWindowTest, EachTerminationSignalEndsItWithZero) {
  for (const int number : {SIGTERM, SIGINT, SIGHUP}) {
    std::unique_ptr<ProgramProcess> program = Start();
    ASSERT_TRUE(WaitFor([&] { return WindowOfEditorSize("BrivoxAxebench") != 0; }))
        << strsignal(number) << ": " << program->Errors();
    program->Signal(number);
    EXPECT_EQ(program->Wait(), 0) << strsignal(number) << ": " << program->Errors();
    EXPECT_EQ(program->Errors().find("stops on an error"), std::string::npos) << program->Errors();
  }
}
