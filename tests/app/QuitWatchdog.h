#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "platform/winapi/Windows.h"

// Ends a message loop that runs too long: when the watchdog still lives
// after the limit, it posts WM_QUIT to the thread that made it, so that a
// test whose user part went wrong fails rather than hangs.
class QuitWatchdog {
 public:
  explicit QuitWatchdog(std::chrono::seconds limit);
  ~QuitWatchdog();
  QuitWatchdog(const QuitWatchdog&) = delete;
  QuitWatchdog& operator=(const QuitWatchdog&) = delete;

 private:
  std::mutex mLock;
  std::condition_variable mEnded;
  bool mDone = false;
  std::thread mThread;
};
