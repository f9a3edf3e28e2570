#pragma once

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

namespace vst3host {

// A time by which the host's thread must be back, kept even while a plug-in
// holds that thread: a modal dialog of an editor (a pop-up menu, a text
// entry, a file prompt) runs an event loop of its own inside a run-loop
// callback, and the host's run loop does not get the thread back until the
// user closes the dialog. A thread of the deadline's own waits for the
// host's thread to come back in time; when it does not, it calls onOverrun
// there. The host cannot close the plug-in's dialog, nor tear the plug-in
// down from under it, so onOverrun is meant to end the program.
class Deadline {
 public:
  using Clock = std::chrono::steady_clock;

  Deadline(Clock::time_point when, std::function<void()> onOverrun);
  // The host's thread is back: onOverrun is not called any more. Waits for
  // an onOverrun already running, which may end the program meanwhile.
  ~Deadline();
  Deadline(const Deadline&) = delete;
  Deadline& operator=(const Deadline&) = delete;

 private:
  void Watch(Clock::time_point when, const std::function<void()>& onOverrun);

  std::mutex mMutex;
  std::condition_variable mBack;
  bool mIsBack = false;
  // Last, so that it starts once the rest is made.
  std::thread mWatcher;
};

}  // namespace vst3host
