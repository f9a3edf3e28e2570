#pragma once

#include <atomic>
#include <chrono>
#include <functional>
#include <vector>

#include "platform/vst3/IRunLoop.h"

namespace vst3host {

// The host's UI run loop for plug-in editors: waits on the registered file
// descriptors and fires the registered timers, all on the thread that runs
// it. Handlers are kept referenced while registered. A handler may register
// or unregister handlers (itself included) from inside its callback, and a
// callback may run a nested loop of its own (a modal dialog).
class RunLoop : public Steinberg::Linux::IRunLoop {
 public:
  using Clock = std::chrono::steady_clock;

  RunLoop() = default;
  RunLoop(const RunLoop&) = delete;
  RunLoop& operator=(const RunLoop&) = delete;
  // Releases handlers a plug-in left registered.
  virtual ~RunLoop();

  // Waits at most maxWaitMs for a descriptor or a timer, then serves what is
  // due.
  void RunOnce(int maxWaitMs);
  void RunFor(std::chrono::milliseconds duration);
  // Runs until done answers true (checked between rounds) or timeout
  // passes; answers done's last answer.
  bool RunUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout);

  int EventHandlerCount() const { return static_cast<int>(mFds.size()); }
  int TimerCount() const { return static_cast<int>(mTimers.size()); }
  Steinberg::uint32 RefCount() const { return mRefCount.load(); }

  Steinberg::tresult queryInterface(const Steinberg::TUID queryIid, void** obj) override;
  Steinberg::uint32 addRef() override { return ++mRefCount; }
  Steinberg::uint32 release() override { return --mRefCount; }

  // A null handler, a negative descriptor or one already watched is refused.
  Steinberg::tresult registerEventHandler(Steinberg::Linux::IEventHandler* handler,
                                          Steinberg::Linux::FileDescriptor fd) override;
  Steinberg::tresult unregisterEventHandler(Steinberg::Linux::IEventHandler* handler) override;
  // A null handler or an interval of 0 is refused.
  Steinberg::tresult registerTimer(Steinberg::Linux::ITimerHandler* handler,
                                   Steinberg::Linux::TimerInterval milliseconds) override;
  Steinberg::tresult unregisterTimer(Steinberg::Linux::ITimerHandler* handler) override;

 private:
  struct FdEntry {
    Steinberg::Linux::IEventHandler* handler;
    int fd;
    unsigned long serial;
  };
  struct TimerEntry {
    Steinberg::Linux::ITimerHandler* handler;
    std::chrono::milliseconds interval;
    Clock::time_point due;
    unsigned long serial;
  };

  int MillisecondsToNextTimer(int maxWaitMs) const;
  void ServeFds(int waitMs);
  void ServeTimers();
  bool FdStillRegistered(unsigned long serial) const;
  TimerEntry* TimerBySerial(unsigned long serial);

  std::vector<FdEntry> mFds;
  std::vector<TimerEntry> mTimers;
  // Tells entries apart across unregister and register during a round.
  unsigned long mNextSerial = 1;
  std::atomic<Steinberg::uint32> mRefCount{1};
};

}  // namespace vst3host
