/*
 * A waiting thread posts WM_QUIT to the creating thread after the limit, unless the destructor
 * sets mDone first.
 */
#include "QuitWatchdog.h"

QuitWatchdog::QuitWatchdog(std::chrono::seconds limit) {
  // Read here, since the lambda runs on another thread.
  const DWORD thread = GetCurrentThreadId();
  mThread = std::thread([this, thread, limit] {
    std::unique_lock<std::mutex> hold(mLock);
    if (!mEnded.wait_for(hold, limit, [this] { return mDone; })) {
      PostThreadMessageA(thread, WM_QUIT, 0, 0);
    }
  });
}

QuitWatchdog::~QuitWatchdog() {
  {
    std::lock_guard<std::mutex> hold(mLock);
    mDone = true;
  }
  mEnded.notify_one();
  mThread.join();
}
