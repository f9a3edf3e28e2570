#pragma once

#include "platform/filters/Cascade.h"

namespace Dsp {

// Peaking equaliser after the RBJ cookbook: gainDb at the centre, 0 dB far
// from it, width set by q. A redesign keeps the state.
class BiquadPeak : public Cascade {
 public:
  void Setup(double sampleRate, double centerFrequency, double gainDb, double q);
};

}  // namespace Dsp
