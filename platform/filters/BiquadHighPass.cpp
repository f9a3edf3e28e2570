#include "platform/filters/BiquadHighPass.h"

#include <cmath>

#include "platform/filters/FastMath.h"

namespace Dsp {

void BiquadHighPass::Setup(double sampleRate, double cutoffFrequency, double q) {
  const double w0 = 2.0 * kPi * cutoffFrequency / sampleRate;
  const double cs = std::cos(w0);
  const double alpha = std::sin(w0) / (2.0 * q);
  SetNumSections(1);
  MutableSection(0).SetCoefficients(1.0 + alpha, -2.0 * cs, 1.0 - alpha, (1.0 + cs) / 2.0,
                                    -(1.0 + cs), (1.0 + cs) / 2.0);
}

void BiquadHighPass::SetupFast(double frequency, double q) {
  double sn;
  double cs;
  FastSinCos(2.0 * kPi * frequency, &sn, &cs);
  const double alpha = sn / (2.0 * q);
  const double a0 = 1.0 + alpha;
  SetNumSections(1);
  BiquadSection& section = MutableSection(0);
  section.c1 = 2.0 * cs / a0;
  section.c2 = (alpha - 1.0) / a0;
  // Numerator negated on purpose: the cabinet's closed-back path adds this
  // filter's output with a negative weight and counts on the inversion.
  section.b0 = -(1.0 + cs) / (2.0 * a0);
  section.b1 = (1.0 + cs) / a0;
  section.b2 = section.b0;
}

}  // namespace Dsp
