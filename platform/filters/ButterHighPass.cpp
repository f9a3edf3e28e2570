/*
 * Setup maps the Butterworth prototype, turned into a high-pass, and sets unit gain at Nyquist
 * (0.5).
 */
#include "platform/filters/ButterHighPass.h"

#include "platform/filters/AnalogPrototype.h"

namespace Dsp {

void ButterHighPass::Setup(int order, double sampleRate, double cutoffFrequency) {
  PoleZeroLayout layout = AnalogPrototype::Butterworth(order);
  layout.LowPassToHighPass();
  SetAnalogDesign(layout, cutoffFrequency / sampleRate, 0.5, 1.0);
}

}  // namespace Dsp
