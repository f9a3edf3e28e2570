#include "app/StreamUnderflowReport.h"

#include <cstdint>
#include <cstdio>

#include "app/AudioStreamCallback.h"

void ReportStreamUnderflows() {
  for (uint32_t n = StreamUnderflows.exchange(0, std::memory_order_relaxed); n > 0; --n) {
    std::puts("Stream underflow detected!");
  }
}
