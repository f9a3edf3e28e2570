#pragma once

#include "platform/filters/Cascade.h"

namespace Dsp {

// One-section low-pass after the RBJ cookbook. A redesign keeps the state.
class BiquadLowPass : public Cascade {
 public:
  // Exact design (library sine and cosine).
  void Setup(double sampleRate, double cutoffFrequency, double q);
  // Approximate design from FastSinCos; frequency is normalised (Hz / rate).
  void SetupFast(double frequency, double q);
};

}  // namespace Dsp
