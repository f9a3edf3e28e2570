#pragma once

#include "platform/filters/Cascade.h"

namespace Dsp {

// Butterworth high shelf, orders 1 to 8: 0 dB at 0 Hz, gainDb at Nyquist, half the gain (in dB) at
// the corner. A redesign keeps the state of the sections.
class ButterHighShelf : public Cascade {
 public:
  void Setup(int order, double sampleRate, double cutoffFrequency, double gainDb);
};

}  // namespace Dsp
