#pragma once

#include "platform/filters/Cascade.h"

namespace Dsp {

// One-section high-pass after the RBJ cookbook. A redesign keeps the state.
class BiquadHighPass : public Cascade {
 public:
  // Exact design (library sine and cosine), cookbook polarity.
  void Setup(double sampleRate, double cutoffFrequency, double q);
  // Approximate design from FastSinCos with the numerator negated: the output
  // is the cookbook high-pass's times -1. The cabinet's closed-back path
  // relies on that sign. frequency is normalised (Hz / rate).
  void SetupFast(double frequency, double q);
};

}  // namespace Dsp
