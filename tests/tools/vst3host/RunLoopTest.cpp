/*
 * Checks RunLoop as the run loop a host gives a Linux plug-in. It refuses bad registrations, calls
 * a descriptor handler only when its descriptor can be read, holds a reference to each handler
 * while it is registered and releases it after, and copes with handlers that unregister themselves
 * or each other while being called.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <functional>

#include "tools/vst3host/HostUid.h"
#include "tools/vst3host/RunLoop.h"

using namespace Steinberg;
using vst3host::RunLoop;

namespace {

// A handler of both kinds that counts its calls and may do something from
// inside them.
class Handler : public Linux::IEventHandler, public Linux::ITimerHandler {
 public:
  tresult queryInterface(const TUID, void** obj) override {
    *obj = nullptr;
    return kNoInterface;
  }
  // refs counts the loop's references, so the tests can check what the loop holds and what it
  // gives back.
  uint32 addRef() override { return ++refs; }
  uint32 release() override { return --refs; }
  void onFDIsSet(Linux::FileDescriptor fd) override {
    ++fdCalls;
    char byte = 0;
    // Reading the byte empties the pipe, so the descriptor is not readable in the next round. A
    // failed read adds a second count, which the checks for exactly one call would catch.
    if (read(fd, &byte, 1) != 1) ++fdCalls;
    if (onCall) onCall();
  }
  void onTimer() override {
    ++timerCalls;
    if (onCall) onCall();
  }

  // refs starts at 1 for the test's own reference, so 1 means the loop holds none.
  std::atomic<uint32> refs{1};
  int fdCalls = 0;
  int timerCalls = 0;
  std::function<void()> onCall;
};

class Pipe {
 public:
  Pipe() { EXPECT_EQ(0, pipe(mFds)); }
  ~Pipe() {
    close(mFds[0]);
    close(mFds[1]);
  }
  int ReadEnd() const { return mFds[0]; }
  // Writing one byte makes the read end readable.
  void Poke() const { EXPECT_EQ(1, write(mFds[1], "x", 1)); }

 private:
  int mFds[2];
};

TEST(RunLoopTest, RefusesWhatCannotWork) {
  RunLoop loop;
  Handler handler;
  Pipe pipe;
  EXPECT_EQ(kInvalidArgument, loop.registerEventHandler(nullptr, pipe.ReadEnd()));
  EXPECT_EQ(kInvalidArgument, loop.registerEventHandler(&handler, -1));
  EXPECT_EQ(kInvalidArgument, loop.registerTimer(nullptr, 10));
  // A timer period of 0 is refused, like a null handler.
  EXPECT_EQ(kInvalidArgument, loop.registerTimer(&handler, 0));
  ASSERT_EQ(kResultOk, loop.registerEventHandler(&handler, pipe.ReadEnd()));
  Handler other;
  // A descriptor can have only one handler, so a second handler on the same read end is refused.
  EXPECT_EQ(kInvalidArgument, loop.registerEventHandler(&other, pipe.ReadEnd()))
      << "one handler per descriptor";
  EXPECT_EQ(kResultFalse, loop.unregisterTimer(&handler)) << "never registered as a timer";
  loop.unregisterEventHandler(&handler);
}

TEST(RunLoopTest, ADescriptorHandlerRunsOnlyWhenItsDescriptorIsReadable) {
  RunLoop loop;
  Handler handler;
  Pipe pipe;
  ASSERT_EQ(kResultOk, loop.registerEventHandler(&handler, pipe.ReadEnd()));
  // RunOnce(0) checks the descriptors without waiting, and nothing has been written yet.
  loop.RunOnce(0);
  EXPECT_EQ(0, handler.fdCalls);
  pipe.Poke();
  loop.RunOnce(1000);
  EXPECT_EQ(1, handler.fdCalls);
  loop.unregisterEventHandler(&handler);
}

TEST(RunLoopTest, HandlersAreHeldWhileRegisteredAndReleasedAfter) {
  Handler handler;
  {
    RunLoop loop;
    Pipe pipe;
    loop.registerEventHandler(&handler, pipe.ReadEnd());
    loop.registerTimer(&handler, 5);
    // 1 for the test plus 1 for each registration, the descriptor and the timer, makes 3.
    EXPECT_EQ(3u, handler.refs.load());
    loop.unregisterTimer(&handler);
    EXPECT_EQ(2u, handler.refs.load());
    loop.registerTimer(&handler, 5);
  }
  // The timer registered again and the descriptor handler are both still registered when the loop
  // is destroyed, and the loop releases them.
  EXPECT_EQ(1u, handler.refs.load()) << "the loop gives back what a plug-in left registered";
}

TEST(RunLoopTest, ATimerThatUnregistersItselfFiresOnce) {
  RunLoop loop;
  Handler handler;
  // The timer unregisters itself from inside its own onTimer call.
  handler.onCall = [&] { loop.unregisterTimer(&handler); };
  ASSERT_EQ(kResultOk, loop.registerTimer(&handler, 1));
  EXPECT_TRUE(loop.RunUntil([&] { return handler.timerCalls > 0; }, std::chrono::seconds(5)));
  // Running 20 ms longer gives a second firing the chance to show up if the timer were still
  // there.
  loop.RunFor(std::chrono::milliseconds(20));
  EXPECT_EQ(1, handler.timerCalls);
  EXPECT_EQ(0, loop.TimerCount());
  EXPECT_EQ(1u, handler.refs.load());
}

TEST(RunLoopTest, AHandlerUnregisteredByAnotherInTheSameRoundIsNotCalled) {
  Handler first, second;
  RunLoop loop;
  Pipe pipeA, pipeB;
  loop.registerEventHandler(&first, pipeA.ReadEnd());
  loop.registerEventHandler(&second, pipeB.ReadEnd());
  first.onCall = [&] { loop.unregisterEventHandler(&second); };
  second.onCall = [&] { loop.unregisterEventHandler(&first); };
  pipeA.Poke();
  pipeB.Poke();
  loop.RunOnce(1000);
  // Both pipes are readable in the same round, but whichever handler runs first unregisters the
  // other, so only one call happens.
  EXPECT_EQ(1, first.fdCalls + second.fdCalls);
  EXPECT_EQ(1, loop.EventHandlerCount()) << "the one called is still registered";
}

}  // namespace
