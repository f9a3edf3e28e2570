/*
 * Setup maps the Butterworth prototype to the sampled corner, with unit gain at 0 Hz.
 */
#include "platform/filters/ButterLowPass.h"

#include "platform/filters/AnalogPrototype.h"

namespace Dsp {

void ButterLowPass::Setup(int order, double sampleRate, double cutoffFrequency) {
  SetAnalogDesign(AnalogPrototype::Butterworth(order), cutoffFrequency / sampleRate, 0.0, 1.0);
}

}  // namespace Dsp
