#pragma once

#include "platform/filters/Cascade.h"

namespace Dsp {

// One-section low shelf after the RBJ cookbook, with shelf slope S.
// A redesign keeps the state.
class BiquadLowShelf : public Cascade {
 public:
  // Exact design (library sine, cosine and square roots).
  void Setup(double sampleRate, double cutoffFrequency, double gainDb, double slope);
  // Approximate design from FastSinCos and FastSqrt; frequency is normalised.
  void SetupFast(double frequency, double gainDb, double slope);
};

}  // namespace Dsp
