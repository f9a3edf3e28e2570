#pragma once

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <thread>

#include "tests/conformance/editor/XUser.h"
#include "tests/conformance/kit/PlugTest.h"
#include "tools/vst3host/EditorSession.h"
#include "tools/vst3host/Image.h"
#include "tools/vst3host/RunLoop.h"

// A set-up, active instance whose editor the tests open in a host window,
// with a user at the keyboard and mouse. Skipped without a display.
class EditorFixture : public PlugTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  void OpenEditor();
  void CloseEditor() { mEditor.reset(); }
  // Serves the editor until it has drawn itself.
  void RunUntilDrawn();
  // Serves the run loop until done holds or timeout passes.
  bool RunUntil(const std::function<bool()>& done,
                std::chrono::milliseconds timeout = std::chrono::seconds(10));
  void RunFor(std::chrono::milliseconds duration) {
    RunUntil([] { return false; }, duration);
  }

  // A point of the editor on the screen.
  int ScreenX(int x);
  int ScreenY(int y);
  vst3host::Image Screenshot() { return mEditor->Window().Screenshot(); }
  // Serves the editor until its picture shows what shows looks for, or ten
  // seconds pass: it redraws on the host's timer, which a loaded machine
  // delays. The last picture taken.
  vst3host::Image RunUntilShown(const std::function<bool(const vst3host::Image&)>& shows);
  // Whether any pixel of the area differs between two pictures.
  static bool AreaDiffers(const vst3host::Image& a, const vst3host::Image& b, int left, int top,
                          int right, int bottom);

  // Runs what the user does on a thread of its own while the main thread
  // serves the editor (and whatever modal window it opens) until done
  // holds.
  bool WhileUserActs(const std::function<bool(XUser&)>& act, const std::function<bool()>& done);

  vst3host::RunLoop mRunLoop;
  std::unique_ptr<XUser> mUser;
  std::unique_ptr<vst3host::EditorSession> mEditor;

 private:
  using Clock = std::chrono::steady_clock;

  // A second user who presses Escape whenever the main thread has not come
  // back to the run loop for a long while: a modal window that nobody
  // closes (a menu that opened after the test gave up on it) then ends the
  // test with a failure instead of hanging it.
  void StartWatchdog();
  void StopWatchdog();

  std::atomic<Clock::rep> mHeartbeat{0};
  std::atomic<bool> mStopWatchdog{false};
  std::thread mWatchdog;
};
