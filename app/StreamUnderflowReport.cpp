/*
 * Moves the audio callback's underflow count to standard output on a thread timer, which also
 * closes a failed stream.
 */
#include "app/StreamUnderflowReport.h"

#include <cstdint>
#include <cstdio>

#include "app/AudioStreamCallback.h"
#include "app/AudioStreamFailure.h"
#include "platform/winapi/Windows.h"

namespace {

constexpr UINT kReportMilliseconds = 100;

// 0 means that no timer is running.
UINT_PTR gTimer = 0;

void CALLBACK OnReportTimer(HWND /*window*/, UINT /*message*/, UINT_PTR /*id*/, DWORD /*time*/) {
  ReportStreamUnderflows();
  CloseFailedAudioStream();
}

}  // namespace

void ReportStreamUnderflows() {
  // exchange reads and zeroes the count in one step, so an underflow counted during printing waits
  // for the next report; a count of 3 prints three lines.
  for (uint32_t n = StreamUnderflows.exchange(0, std::memory_order_relaxed); n > 0; --n) {
    std::puts("Stream underflow detected!");
  }
}

void StartReportingStreamUnderflows() {
  if (!gTimer) gTimer = SetTimer(nullptr, 0, kReportMilliseconds, OnReportTimer);
}

void StopReportingStreamUnderflows() {
  if (!gTimer) return;
  KillTimer(nullptr, gTimer);
  gTimer = 0;
}
