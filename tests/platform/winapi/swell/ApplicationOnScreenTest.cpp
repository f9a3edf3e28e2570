// The application on an X display: its menu bar across the top of the
// screen, played by a real pointer.

#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "ScriptedProgram.h"
#include "X11TestDriver.h"
#include "platform/winapi/Look.h"
#include "platform/winapi/swell/Swell.h"

namespace {

using winapi::Look;

TEST(ApplicationOnScreenTest, TheMenuBarShowsAndARealClickOnPreferencesReachesTheProgram) {
  const std::unique_ptr<X11TestDriver> driver = X11TestDriver::Open();
  if (!driver) GTEST_SKIP() << "no X display with XTest";
  ScriptedProgram program;
  program.answer = [](int message, UINT_PTR) -> INT_PTR {
    if (message == kAppCommand) SWELL_PostQuitMessage(nullptr);
    return 0;
  };
  std::atomic<bool> ended{false};
  X11TestDriver::Geometry bar;
  gfx::Surface shot;
  std::thread user([&] {
    bar = driver->WaitForDialog("Axe");
    if (bar.id) {
      shot = driver->Screenshot(bar.id);
      driver->Click(bar.x + 15, bar.y + Look::kMenuBarHeight / 2);  // the application menu
      const X11TestDriver::Geometry menu = driver->WaitForPopup();
      // About, a separator, then Preferences.
      const int preferences = Look::kPopupMargin + Look::kMenuRowHeight +
                              Look::kMenuSeparatorHeight + Look::kMenuRowHeight / 2;
      if (menu.id) driver->Click(menu.x + menu.width / 2, menu.y + preferences);
    }
    // Should the user's part go wrong, the application ends as a signal
    // ends it, so that the test fails rather than hangs.
    for (int tick = 0; !ended && tick < 1000; ++tick) {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    if (!ended) kill(getpid(), SIGTERM);
  });
  char name[] = "axe";
  char* argv[] = {name, nullptr};
  EXPECT_EQ(0, SWELL_ApplicationMain(1, argv, program.Application()));
  ended = true;
  user.join();

  EXPECT_EQ(ScriptedProgram::LaunchThen({"153:40006", "4", "3"}), program.heard);
  ASSERT_NE(0u, bar.id);
  EXPECT_EQ(0, bar.x);
  EXPECT_EQ(0, bar.y);
  EXPECT_EQ(1280, bar.width) << "across the screen";
  EXPECT_EQ(Look::kMenuBarHeight, bar.height);
  ASSERT_EQ(1280, shot.Width());
  EXPECT_EQ(Look::kMenuBar, shot.GetPixel(1000, Look::kMenuBarHeight / 2));
  int ink = 0;
  for (int y = 0; y < Look::kMenuBarHeight; ++y) {
    for (int x = 0; x < 40; ++x) ink += shot.GetPixel(x, y) != Look::kMenuBar;
  }
  EXPECT_GT(ink, 20) << "the application menu's title";
}

}  // namespace
