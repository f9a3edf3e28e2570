#pragma once

#include <chrono>
#include <cstdint>

// Lets through at most a few reports of one kind per second and counts the
// rest, for a thread that may meet the same fault thousands of times a
// second. One thread uses it; it allocates nothing and takes no lock.
class ReportRateLimiter {
 public:
  using TimePoint = std::chrono::steady_clock::time_point;
  // A monotonic clock; tests give their own.
  using Clock = TimePoint (*)();

  ReportRateLimiter(unsigned reportsPerWindow, std::chrono::steady_clock::duration window,
                    Clock clock = std::chrono::steady_clock::now);

  // True when the report may be printed now. The first report of a new
  // window also answers in *leftOut how many the last window held back (0
  // for none), to be told before it.
  bool Allow(uint32_t* leftOut);

 private:
  unsigned mReportsPerWindow;
  std::chrono::steady_clock::duration mWindow;
  Clock mClock;
  bool mStarted = false;
  TimePoint mWindowStart;
  unsigned mReports = 0;
  uint32_t mHeldBack = 0;
};
