#include "tools/vst3host/Deadline.h"

namespace vst3host {

Deadline::Deadline(Clock::time_point when, std::function<void()> onOverrun)
    : mWatcher([this, when, onOverrun = std::move(onOverrun)] { Watch(when, onOverrun); }) {}

Deadline::~Deadline() {
  {
    std::lock_guard<std::mutex> lock(mMutex);
    mIsBack = true;
  }
  mBack.notify_one();
  mWatcher.join();
}

void Deadline::Watch(Clock::time_point when, const std::function<void()>& onOverrun) {
  std::unique_lock<std::mutex> lock(mMutex);
  // Called with the lock held: a host thread that comes back meanwhile
  // waits in the destructor rather than tear down what onOverrun uses.
  if (!mBack.wait_until(lock, when, [this] { return mIsBack; })) onOverrun();
}

}  // namespace vst3host
