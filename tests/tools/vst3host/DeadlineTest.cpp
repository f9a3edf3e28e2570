/*
 * Checks that a Deadline calls its overrun callback only if its time passes while the Deadline
 * still exists, and then from a thread other than the one that made it.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "tools/vst3host/Deadline.h"

using vst3host::Deadline;

namespace {

TEST(DeadlineTest, ARunBackInTimeIsLeftAlone) {
  std::atomic<bool> overrun{false};
  {
    // The Deadline is destroyed at the end of this block, far within its 10 seconds, so the
    // callback must never run.
    const Deadline deadline(Deadline::Clock::now() + std::chrono::seconds(10),
                            [&] { overrun = true; });
  }
  EXPECT_FALSE(overrun);
}

TEST(DeadlineTest, AThreadHeldPastItIsOverrunFromAnother) {
  std::atomic<bool> overrun{false};
  std::thread::id caller;
  const Deadline deadline(Deadline::Clock::now() + std::chrono::milliseconds(10), [&] {
    caller = std::this_thread::get_id();
    overrun = true;
  });
  // Held as a dialog's own loop holds it, with no end of its own.
  const auto giveUp = Deadline::Clock::now() + std::chrono::seconds(30);
  // The main thread only sleeps and never returns control to the Deadline. The 30-second limit
  // keeps the test from hanging if the callback never comes.
  while (!overrun && Deadline::Clock::now() < giveUp) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ASSERT_TRUE(overrun);
  EXPECT_NE(std::this_thread::get_id(), caller);
}

}  // namespace
