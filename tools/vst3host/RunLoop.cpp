/*
 * A single-threaded Linux run loop for plug-in editors. Descriptors and timers registered through
 * IRunLoop each hold a handler reference. RunOnce polls the descriptors for no longer than the
 * time to the nearest timer and then fires the timers that are due. One counter gives every
 * registration a serial, so a round can tell whether an entry it copied was removed or replaced by
 * a callback meanwhile. RunFor and RunUntil repeat short rounds until a deadline or a condition;
 * the destructor releases every handler still registered.
 */
#include "tools/vst3host/RunLoop.h"

#include <poll.h>

#include <algorithm>
#include <cerrno>

#include "tools/vst3host/HostUid.h"

using namespace Steinberg;

namespace vst3host {

RunLoop::~RunLoop() {
  for (const FdEntry& entry : mFds) entry.handler->release();
  for (const TimerEntry& entry : mTimers) entry.handler->release();
}

tresult RunLoop::queryInterface(const TUID queryIid, void** obj) {
  if (!obj) return kInvalidArgument;
  if (UidEquals(queryIid, FUnknown::iid) || UidEquals(queryIid, Linux::IRunLoop::iid)) {
    *obj = static_cast<Linux::IRunLoop*>(this);
    addRef();
    return kResultOk;
  }
  *obj = nullptr;
  return kNoInterface;
}

tresult RunLoop::registerEventHandler(Linux::IEventHandler* handler, Linux::FileDescriptor fd) {
  if (!handler || fd < 0) return kInvalidArgument;
  // Each descriptor may be registered only once, but one handler may watch several descriptors.
  const bool taken =
      std::any_of(mFds.begin(), mFds.end(), [fd](const FdEntry& e) { return e.fd == fd; });
  if (taken) return kInvalidArgument;
  handler->addRef();
  mFds.push_back(FdEntry{handler, fd, mNextSerial++});
  return kResultOk;
}

tresult RunLoop::unregisterEventHandler(Linux::IEventHandler* handler) {
  // Removes every entry of handler, whatever its descriptor, and releases one reference for each.
  if (!handler) return kInvalidArgument;
  bool found = false;
  for (auto it = mFds.begin(); it != mFds.end();) {
    if (it->handler == handler) {
      it->handler->release();
      it = mFds.erase(it);
      found = true;
    } else {
      ++it;
    }
  }
  return found ? kResultOk : kResultFalse;
}

tresult RunLoop::registerTimer(Linux::ITimerHandler* handler, Linux::TimerInterval milliseconds) {
  // A zero interval is refused. The first tick falls one interval after registration, and
  // duplicates are allowed, so one handler may hold several timers.
  if (!handler || milliseconds == 0) return kInvalidArgument;
  handler->addRef();
  const std::chrono::milliseconds interval(milliseconds);
  mTimers.push_back(TimerEntry{handler, interval, Clock::now() + interval, mNextSerial++});
  return kResultOk;
}

tresult RunLoop::unregisterTimer(Linux::ITimerHandler* handler) {
  if (!handler) return kInvalidArgument;
  bool found = false;
  for (auto it = mTimers.begin(); it != mTimers.end();) {
    if (it->handler == handler) {
      it->handler->release();
      it = mTimers.erase(it);
      found = true;
    } else {
      ++it;
    }
  }
  return found ? kResultOk : kResultFalse;
}

// Waits on the descriptors for at most maxWaitMs and never past the nearest timer, then fires
// whichever timers are due by then.
void RunLoop::RunOnce(int maxWaitMs) {
  ServeFds(MillisecondsToNextTimer(maxWaitMs));
  ServeTimers();
}

void RunLoop::RunFor(std::chrono::milliseconds duration) {
  RunUntil([] { return false; }, duration);
}

// done is checked before every round and once more at the deadline, so a condition met during the
// last round still counts. Example: a timeout of 25 ms gives rounds that wait at most 10, 10 and
// about 5 ms.
bool RunLoop::RunUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout) {
  const Clock::time_point end = Clock::now() + timeout;
  for (;;) {
    if (done()) return true;
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now());
    if (left.count() <= 0) return done();
    // Short rounds, so that done is looked at often.
    RunOnce(static_cast<int>(std::min<long long>(left.count(), 10)));
  }
}

// Example: maxWaitMs 10 with a timer due in 4 ms gives 4, and an overdue timer gives 0, so poll
// returns at once. A negative maxWaitMs becomes 0 instead of poll's endless wait.
int RunLoop::MillisecondsToNextTimer(int maxWaitMs) const {
  int wait = std::max(0, maxWaitMs);
  const Clock::time_point now = Clock::now();
  for (const TimerEntry& entry : mTimers) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(entry.due - now);
    wait = std::min<int>(wait, static_cast<int>(std::max<long long>(0, left.count())));
  }
  return wait;
}

bool RunLoop::FdStillRegistered(unsigned long serial) const {
  return std::any_of(mFds.begin(), mFds.end(),
                     [serial](const FdEntry& e) { return e.serial == serial; });
}

RunLoop::TimerEntry* RunLoop::TimerBySerial(unsigned long serial) {
  for (TimerEntry& entry : mTimers) {
    if (entry.serial == serial) return &entry;
  }
  return nullptr;
}

void RunLoop::ServeFds(int waitMs) {
  // The round works on a copy: callbacks may change the registrations.
  const std::vector<FdEntry> watched = mFds;
  std::vector<pollfd> fds;
  for (const FdEntry& entry : watched) fds.push_back(pollfd{entry.fd, POLLIN, 0});
  // With no descriptors poll only sleeps for waitMs; a timeout or an error ends the round.
  const int ready = poll(fds.data(), fds.size(), waitMs);
  if (ready <= 0) return;
  for (size_t i = 0; i < watched.size(); ++i) {
    // A hang-up or an error wakes the handler, as well as readable input does.
    if ((fds[i].revents & (POLLIN | POLLHUP | POLLERR)) == 0) continue;
    // Skipped when an earlier callback in this round removed the entry; a new registration on the
    // same descriptor has a new serial and is served in the next round.
    if (!FdStillRegistered(watched[i].serial)) continue;
    Linux::IEventHandler* pHandler = watched[i].handler;
    // Held across the call, in case the handler unregisters itself.
    pHandler->addRef();
    pHandler->onFDIsSet(watched[i].fd);
    pHandler->release();
  }
}

void RunLoop::ServeTimers() {
  const Clock::time_point now = Clock::now();
  std::vector<unsigned long> due;
  // Due timers are listed by serial first and looked up again before each call, so a timer removed
  // by an earlier callback is not fired, and one added during the round waits for the next round.
  for (const TimerEntry& entry : mTimers) {
    if (entry.due <= now) due.push_back(entry.serial);
  }
  for (unsigned long serial : due) {
    TimerEntry* pEntry = TimerBySerial(serial);
    if (!pEntry) continue;
    // The next tick counts from now: a loop that fell behind does not fire
    // a burst of catch-up ticks.
    pEntry->due = now + pEntry->interval;
    Linux::ITimerHandler* pHandler = pEntry->handler;
    pHandler->addRef();
    pHandler->onTimer();
    pHandler->release();
  }
}

}  // namespace vst3host
