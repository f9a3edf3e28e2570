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

