/*
 * Setup maps the inverse Chebyshev prototype to the sampled stop-band edge, with unit gain at 0
 * Hz.
 */
#include "platform/filters/ChebyIILowPass.h"

#include "platform/filters/AnalogPrototype.h"

namespace Dsp {

void ChebyIILowPass::Setup(int order, double sampleRate, double cutoffFrequency,
                           double stopBandDb) {
  SetAnalogDesign(AnalogPrototype::ChebyshevII(order, stopBandDb), cutoffFrequency / sampleRate,
                  0.0, 1.0);
}

}  // namespace Dsp
