/*
 * Setup fills one section from the cookbook peak. alpha times A goes into the numerator and alpha
 * over A into the denominator, so gainDb 0 (A = 1) makes them equal: flat.
 */
#include "platform/filters/BiquadPeak.h"

#include <cmath>

#include "platform/filters/FastMath.h"

namespace Dsp {

void BiquadPeak::Setup(double sampleRate, double centerFrequency, double gainDb, double q) {
  const double A = std::pow(10.0, gainDb / 40.0);
  const double w0 = 2.0 * kPi * centerFrequency / sampleRate;
  const double cs = std::cos(w0);
  const double alpha = std::sin(w0) / (2.0 * q);
  SetNumSections(1);
  MutableSection(0).SetCoefficients(1.0 + alpha / A, -2.0 * cs, 1.0 - alpha / A, 1.0 + alpha * A,
                                    -2.0 * cs, 1.0 - alpha * A);
}

}  // namespace Dsp
