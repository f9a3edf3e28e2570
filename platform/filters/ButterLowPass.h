#pragma once

#include "platform/filters/Cascade.h"

namespace Dsp {

// Butterworth low-pass, orders 1 to 8; -3 dB at the corner.
// A redesign keeps the state of the sections.
class ButterLowPass : public Cascade {
 public:
  void Setup(int order, double sampleRate, double cutoffFrequency);
};

}  // namespace Dsp
