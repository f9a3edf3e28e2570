/*
 * Turns the Gain into a low-shelf corner and a cut, and runs the shelf on single samples or
 * blocks.
 */
#include "dsp/InputFilterMarshall.h"

#include <cmath>

namespace {

constexpr double kShelfSlope = 0.5;

}  // namespace

// Curve fits of the corner and the cut against the squared Gain.
void InputFilterMarshall::SetGain(double x) {
  // g runs from 0 to 10. At x = 0 the corner is 14100.06 + 899.94 = 15000 Hz and the gain 1 - 64 =
  // -63 dB.
  const double g = 10.0 * x * x;
  mFreq = g * 1549.7708267355 /
              std::exp(std::pow(
                  g, 1002.99272966155 * std::pow(0.0183815986072618, g) + 1.25096632097358)) +
          14100.0610855761 * std::pow(0.0178004541663901, std::sqrt(g)) + 899.938927087152;
  mGain = std::pow(1.10075302780872, g) -
          64.0000102624155 / std::exp(std::pow(0.936511286733256 * g, 0.389489311829953));
  // The corner is normalised by mSampleRate, which the owner must set before the first SetGain.
  mShelf.Setup(1.0, mFreq / mSampleRate, mGain, kShelfSlope);
}

void InputFilterMarshall::ProcessSample(double* sample) { mShelf.Process(1, sample); }

void InputFilterMarshall::ProcessBlock(double* samples, int count) {
  mShelf.Process(count, samples);
}

void InputFilterMarshall::Rest() { mShelf.Reset(); }
