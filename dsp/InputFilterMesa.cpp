/*
 * Turns the Gain into a low-shelf corner and a cut, and runs the shelf on single samples or
 * blocks.
 */
#include "dsp/InputFilterMesa.h"

#include <cmath>

namespace {

constexpr double kShelfSlope = 0.5;

}  // namespace

// Curve fits of the corner and the cut against the squared Gain.
void InputFilterMesa::SetGain(double x) {
  // At x = 0 the corner is about 4607 + 393 = 5000 Hz and the gain -36.73 / 0.612, about -60 dB.
  const double g = 10.0 * x * x;
  mFreq = 1.09965224877834e-21 * std::pow(209.054691904321, g) * g * g +
          166.996875220576 / (g + 0.0362499002619686) + 0.00214917755903875 * std::pow(g, 6.0) +
          393.178403183687 - 9.19313961905175 * g;
  // At x = 1 the numerator 36.73 - 36.73 is nearly zero, so the shelf is flat.
  mGain = (3.67302525738676 * g - 36.7316847846717) /
          (std::pow(1.08197967906607 * g, 0.530518300496681) + 0.612194197731186);
  mShelf.Setup(1.0, mFreq / mSampleRate, mGain, kShelfSlope);
}

void InputFilterMesa::ProcessSample(double* sample) { mShelf.Process(1, sample); }

void InputFilterMesa::ProcessBlock(double* samples, int count) { mShelf.Process(count, samples); }

void InputFilterMesa::Rest() { mShelf.Reset(); }
