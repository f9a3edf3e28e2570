#pragma once

#include "platform/filters/Cascade.h"

namespace Dsp {

// Butterworth low shelf, orders 1 to 8: gainDb at 0 Hz, 0 dB at Nyquist, half the gain (in dB) at
// the corner. A redesign keeps the state of the sections.
class ButterLowShelf : public Cascade {
 public:
  void Setup(int order, double sampleRate, double cutoffFrequency, double gainDb);
};

}  // namespace Dsp
