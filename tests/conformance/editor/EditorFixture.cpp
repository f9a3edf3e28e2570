/*
 * Runs the plug-in's editor inside a host window driven by simulated X input. SetUp skips the test
 * when there is no display or the display lacks XTest. Otherwise it starts processing at 44100 Hz
 * with 512 frames and 2 channels, then starts a watchdog thread. OpenEditor serves the run loop
 * until the window's center is no longer black. Every RunUntil refreshes mHeartbeat; when the main
 * thread stays away from the run loop for over 15 seconds, the watchdog presses Escape.
 * WhileUserActs runs input on a second thread with its own XUser connection while the main thread
 * keeps serving the loop.
 */
#include "tests/conformance/editor/EditorFixture.h"

#include <fontconfig/fontconfig.h>

#include <atomic>
#include <cstdlib>
#include <thread>

using vst3host::Image;

void EditorFixture::SetUp() {
  if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display";
  // The editor finds its font through fontconfig, which keeps global state
  // it never frees. Desktop hosts have fontconfig loaded for themselves; in
  // a host without it, unloading the module unloads fontconfig and that
  // state is lost (the sanitizer build reports it). This program keeps it
  // loaded, as those hosts do.
  FcGetVersion();
  // Both skips return before PlugTest::SetUp, so no instance is started without a usable display.
  mUser = XUser::Open();
  if (!mUser) GTEST_SKIP() << "the display has no XTest";
  PlugTest::SetUp();
  Start(44100.0, 512, 2);
  StartWatchdog();
}

void EditorFixture::TearDown() {
  // The editor is destroyed before the base fixture tears down the plug it was opened on.
  mEditor.reset();
  StopWatchdog();
  PlugTest::TearDown();
}

void EditorFixture::OpenEditor() {
  mEditor = std::make_unique<vst3host::EditorSession>(Plug(), mRunLoop);
  RunUntilDrawn();
}

void EditorFixture::RunUntilDrawn() {
  // The window opens black; the editor's background is not.
  for (int round = 0; round < 100; ++round) {
    // The predicate never holds, so each round serves the loop the full 50 ms. Up to 100 rounds
    // gives about 5 seconds.
    RunUntil([] { return false; }, std::chrono::milliseconds(50));
    const Image shot = Screenshot();
    if (shot.Pixel(shot.Width() / 2, shot.Height() / 2) != Image::Rgb{0, 0, 0}) return;
  }
  ADD_FAILURE() << "the editor never drew itself";
}

int EditorFixture::ScreenX(int x) {
  // Passing nullptr skips the coordinate that is not needed.
  int left = 0;
  mEditor->Window().ScreenPosition(&left, nullptr);
  return left + x;
}

int EditorFixture::ScreenY(int y) {
  int top = 0;
  mEditor->Window().ScreenPosition(nullptr, &top);
  return top + y;
}

Image EditorFixture::RunUntilShown(const std::function<bool(const Image&)>& shows) {
  // This first picture is returned if the loop ends without calling the predicate. Otherwise the
  // last picture taken inside the loop is returned, even on timeout.
  Image shot = Screenshot();
  RunUntil([&] {
    shot = Screenshot();
    return shows(shot);
  });
  return shot;
}

bool EditorFixture::AreaDiffers(const Image& a, const Image& b, int left, int top, int right,
                                int bottom) {
  // Right and bottom are exclusive. Both images must contain the whole area.
  for (int y = top; y < bottom; ++y) {
    for (int x = left; x < right; ++x) {
      if (a.Pixel(x, y) != b.Pixel(x, y)) return true;
    }
  }
  return false;
}

bool EditorFixture::WhileUserActs(const std::function<bool(XUser&)>& act,
                                  const std::function<bool()>& done) {
  std::atomic<bool> acted{false};
  std::atomic<bool> succeeded{false};
  std::thread user([&] {
    // The thread opens its own connection rather than sharing mUser. If opening fails, succeeded
    // stays false.
    auto hands = XUser::Open();
    succeeded = hands && act(*hands);
    acted = true;
  });
  // done is only consulted once the user has finished, so a condition that already held beforehand
  // cannot end the wait early.
  const bool reached = RunUntil([&] { return acted && done(); });
  // After a timeout, the loop keeps being served so a user thread blocked on a modal window can
  // finish; joining without serving could hang.
  RunUntil([&] { return acted.load(); }, std::chrono::seconds(30));
  user.join();
  // Lets the editor handle events from the user's last input before the caller checks.
  RunFor(std::chrono::milliseconds(100));
  return reached && succeeded;
}

bool EditorFixture::RunUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout) {
  return mRunLoop.RunUntil(
      [&] {
        // Each predicate call stamps the time, which the watchdog compares against.
        mHeartbeat = Clock::now().time_since_epoch().count();
        return done();
      },
      timeout);
}

void EditorFixture::StartWatchdog() {
  mHeartbeat = Clock::now().time_since_epoch().count();
  mWatchdog = std::thread([this] {
    // The watchdog uses its own connection. If opening it fails, the loop never runs.
    auto hands = XUser::Open();
    while (hands && !mStopWatchdog) {
      std::this_thread::sleep_for(std::chrono::milliseconds(250));
      const Clock::duration quiet =
          Clock::now().time_since_epoch() - Clock::duration(mHeartbeat.load());
      if (quiet > std::chrono::seconds(15)) hands->Key("Escape");
    }
  });
}

void EditorFixture::StopWatchdog() {
  mStopWatchdog = true;
  // The joinable check covers a SetUp that skipped before StartWatchdog ran.
  if (mWatchdog.joinable()) mWatchdog.join();
}
