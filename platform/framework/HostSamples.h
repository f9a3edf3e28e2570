#pragma once

#include <cmath>
#include <limits>

// Samples crossing between a host's buffers and the plug-in's, for every
// format wrapper and the standalone program alike.

// Copies frames of a host's samples, 32- or 64-bit, into the plug-in's
// doubles, each NaN and infinity as 0. One such sample would otherwise stay
// in the recursive filters of the chain for good and leave the stream silent
// or NaN from then on; at the input, before any stage, it costs one compare
// per base-rate sample (the magnitude is at most the largest double only
// when the sample is finite).
template <typename HostSample>
inline void ReadHostSamples(const HostSample* pSource, int frames, double* pDest) {
  constexpr double kLargest = std::numeric_limits<double>::max();
  for (int i = 0; i < frames; ++i) {
    const double sample = pSource[i];
    pDest[i] = std::fabs(sample) <= kLargest ? sample : 0.0;
  }
}

// Copies frames of the plug-in's doubles into a host's floats, each value
// too small for a normal float as 0. A subnormal costs the host and every
// plug-in after this one dearly on each operation, and a double that is
// normal, which flush-to-zero lets through, may still fall below the
// smallest normal float. Flushing before the conversion also spares the
// processor a subnormal result.
inline void WriteFloatSamples(const double* pSource, int frames, float* pDest) {
  constexpr double kSmallestNormal = std::numeric_limits<float>::min();
  for (int i = 0; i < frames; ++i) {
    const double sample = pSource[i];
    pDest[i] = std::fabs(sample) < kSmallestNormal ? 0.0f : static_cast<float>(sample);
  }
}
