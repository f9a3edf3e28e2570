#include "app/UnexpectedMidiReport.h"

#include <chrono>
#include <cstdint>

#include "app/DebugPrint.h"

namespace {

// Enough lines to see what comes and how long; few enough that the debug
// output stays readable and costs the MIDI thread next to nothing.
constexpr unsigned kReportsPerSecond = 5;

ReportRateLimiter gLimiter(kReportsPerSecond, std::chrono::seconds(1));

}  // namespace

void ReportUnexpectedMidiMessage(size_t length) {
  uint32_t leftOut = 0;
  const bool allowed = gLimiter.Allow(&leftOut);
  if (leftOut > 0) {
    DebugPrint("%u more NOT EXPECTING midi callback msg len reports left out\n",
               static_cast<unsigned>(leftOut));
  }
  if (allowed) DebugPrint("NOT EXPECTING %d midi callback msg len\n", static_cast<int>(length));
}

void RestartUnexpectedMidiReports(ReportRateLimiter::Clock clock) {
  gLimiter = ReportRateLimiter(kReportsPerSecond, std::chrono::seconds(1), clock);
}
