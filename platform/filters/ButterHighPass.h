#pragma once

#include "platform/filters/Cascade.h"

namespace Dsp {

// Butterworth high-pass, orders 1 to 8; -3 dB at the corner.
// A redesign keeps the state of the sections.
class ButterHighPass : public Cascade {
 public:
  void Setup(int order, double sampleRate, double cutoffFrequency);
};

}  // namespace Dsp
