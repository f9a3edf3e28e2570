#include "dsp/OnePoleFilter.h"

#include <cmath>

namespace {

constexpr double kTwoPi = 6.283185307179586;

// The pole radius e^(-2 pi fc / fs). The ratio is deliberately formed in single
// precision: the coefficients of the whole amplifier are tuned to it.
double PoleRadius(double cutoffHz, double sampleRate) {
  const float ratio = static_cast<float>(cutoffHz) / static_cast<float>(sampleRate);
  return std::exp(-kTwoPi * ratio);
}

}  // namespace

void OnePoleFilter::SetupLowPass(double cutoffHz, double sampleRate) {
  const double r = PoleRadius(cutoffHz, sampleRate);
  b0 = 1.0 - r;
  b1 = 0.0;
  a1 = r;
}

void OnePoleFilter::SetupHighPass(double cutoffHz, double sampleRate) {
  const double r = PoleRadius(cutoffHz, sampleRate);
  b0 = (1.0 + r) / 2.0;
  b1 = -b0;
  a1 = r;
}
