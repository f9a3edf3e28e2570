#include "platform/filters/ButterLowShelf.h"

#include "platform/filters/AnalogPrototype.h"

namespace Dsp {

void ButterLowShelf::Setup(int order, double sampleRate, double cutoffFrequency, double gainDb) {
  // The prototype's gain at infinity is exactly 1; the bilinear transform
  // puts infinity at Nyquist.
  SetAnalogDesign(AnalogPrototype::ButterworthShelf(order, gainDb), cutoffFrequency / sampleRate,
                  0.5, 1.0);
}

}  // namespace Dsp
