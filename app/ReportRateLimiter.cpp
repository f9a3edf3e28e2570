/*
 * Counts reports in windows timed by the given clock, letting a set number through per window.
 */
#include "app/ReportRateLimiter.h"

ReportRateLimiter::ReportRateLimiter(unsigned reportsPerWindow,
                                     std::chrono::steady_clock::duration window, Clock clock)
    : mReportsPerWindow(reportsPerWindow), mWindow(window), mClock(clock) {}

bool ReportRateLimiter::Allow(uint32_t* leftOut) {
  *leftOut = 0;
  const TimePoint now = mClock();
  // The first call opens a window; at 3 per window a fourth is held back, and 1 comes out at the
  // first call after the window ends.
  if (!mStarted || now - mWindowStart >= mWindow) {
    *leftOut = mHeldBack;
    mStarted = true;
    mWindowStart = now;
    mReports = 0;
    mHeldBack = 0;
  }
  if (mReports < mReportsPerWindow) {
    ++mReports;
    return true;
  }
  // Saturates rather than wraps: a count that low would be a lie.
  if (mHeldBack < UINT32_MAX) ++mHeldBack;
  return false;
}
