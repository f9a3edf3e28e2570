/*
 * Starts a thread that waits up to the limit for the destructor's signal and otherwise ends the
 * process.
 */
#include "app/TearDownWatchdog.h"

#include <unistd.h>

#include <cstdio>

#include "plugin/PlugIdentity.h"

TearDownWatchdog::TearDownWatchdog(std::chrono::milliseconds limit)
    : mThread([this, limit] { Watch(limit); }) {}

TearDownWatchdog::~TearDownWatchdog() {
  {
    const std::lock_guard<std::mutex> lock(mLock);
    mDone = true;
  }
  mEnded.notify_one();
  mThread.join();
}

void TearDownWatchdog::Watch(std::chrono::milliseconds limit) {
  std::unique_lock<std::mutex> lock(mLock);
  // The predicate catches a destructor that set mDone before the wait began, and spurious wakeups.
  if (mEnded.wait_for(lock, limit, [this] { return mDone; })) return;
  std::fprintf(stderr, "%s: the audio stream did not stop within %lld ms; ending without it\n",
               ProductName, static_cast<long long>(limit.count()));
  // _exit flushes no stdio buffers, so pending standard output would be lost without this.
  std::fflush(stdout);
  // Not exit(): static objects' destructors would meet the stuck stream.
  _exit(0);
}
