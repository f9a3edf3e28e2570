#pragma once

#include <cmath>

// A sample a plug-in may hand on: finite and not subnormal, since a
// subnormal costs a downstream plug-in dearly on every operation.
inline bool IsCleanSample(double x) {
  return std::isfinite(x) && std::fpclassify(x) != FP_SUBNORMAL;
}

inline bool IsCleanSample(float x) {
  return std::isfinite(x) && std::fpclassify(x) != FP_SUBNORMAL;
}

#include "tools/vst3host/ProcessBuffers.h"

// In 32-bit buffers a subnormal float widens to a normal double, so each
// sample is checked in the width the plug-in wrote.
inline bool IsCleanOutput(const vst3host::ProcessBuffers& buffers, int channel, int frame) {
  const double x = buffers.Output(channel, frame);
  return buffers.DoublePrecision() ? IsCleanSample(x) : IsCleanSample(static_cast<float>(x));
}
