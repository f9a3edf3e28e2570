#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

// Bounds the program's tear-down: when it has not ended by the limit, one
// line goes to standard error and the process ends with 0, as a quit does.
// The audio library's stop and close can wait for ever: on a lock that its
// own audio thread holds while it is blocked reading a source that stopped
// delivering. The settings file is never written at the end, so nothing is
// lost; the system takes back whatever the process held.
class TearDownWatchdog {
 public:
  static constexpr std::chrono::milliseconds kLimit{1500};

  explicit TearDownWatchdog(std::chrono::milliseconds limit = kLimit);
  // The tear-down ended in time.
  ~TearDownWatchdog();
  TearDownWatchdog(const TearDownWatchdog&) = delete;
  TearDownWatchdog& operator=(const TearDownWatchdog&) = delete;

 private:
  void Watch(std::chrono::milliseconds limit);

  std::mutex mLock;
  std::condition_variable mEnded;
  bool mDone = false;
  std::thread mThread;
};
