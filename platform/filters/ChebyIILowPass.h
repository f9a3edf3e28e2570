#pragma once

#include "platform/filters/Cascade.h"

namespace Dsp {

// Chebyshev type II low-pass. The cut-off is the edge of the stop band: the response is stopBandDb
// below the pass band there, and the stop-band ripple peaks reach the same level. A redesign keeps
// the state of the sections.
class ChebyIILowPass : public Cascade {
 public:
  void Setup(int order, double sampleRate, double cutoffFrequency, double stopBandDb);
};

}  // namespace Dsp
