#include "platform/filters/ButterHighShelf.h"

#include "platform/filters/AnalogPrototype.h"

namespace Dsp {

void ButterHighShelf::Setup(int order, double sampleRate, double cutoffFrequency, double gainDb) {
  // Mirrored low shelf: the gain G moves from 0 Hz to Nyquist, and the unit
  // gain of the prototype's infinity lands at 0 Hz.
  PoleZeroLayout layout = AnalogPrototype::ButterworthShelf(order, gainDb);
  layout.LowPassToHighPass();
  SetAnalogDesign(layout, cutoffFrequency / sampleRate, 0.0, 1.0);
}

}  // namespace Dsp
