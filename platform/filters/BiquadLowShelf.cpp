/*
 * Both designs compute the cookbook shelf's A, cos w0 and k = 2 sqrt(A) alpha, and then pass them
 * to SetShelf. SetShelf writes one section whose coefficients are divided by a0. Setup uses the
 * library functions and SetupFast the approximations, so the two give slightly different
 * coefficients.
 */
#include "platform/filters/BiquadLowShelf.h"

#include <cmath>

#include "platform/filters/FastMath.h"

namespace Dsp {

namespace {

// Cookbook low shelf from A = 10^(gainDb/40), cos w0 and k = 2 sqrt(A) alpha.
void SetShelf(BiquadSection& section, double A, double cs, double k) {
  const double a0 = (A + 1.0) + (A - 1.0) * cs + k;
  section.c1 = 2.0 * ((A - 1.0) + (A + 1.0) * cs) / a0;
  section.c2 = -((A + 1.0) + (A - 1.0) * cs - k) / a0;
  section.b0 = A * ((A + 1.0) - (A - 1.0) * cs + k) / a0;
  section.b1 = 2.0 * A * ((A - 1.0) - (A + 1.0) * cs) / a0;
  section.b2 = A * ((A + 1.0) - (A - 1.0) * cs - k) / a0;
}

}  // namespace

void BiquadLowShelf::Setup(double sampleRate, double cutoffFrequency, double gainDb, double slope) {
  const double A = std::pow(10.0, gainDb / 40.0);
  const double w0 = 2.0 * kPi * cutoffFrequency / sampleRate;
  // With slope 1 the root is sqrt(2). For example, gainDb 0 gives A = 1, so alpha = sin(w0) /
  // sqrt(2).
  const double alpha = std::sin(w0) / 2.0 * std::sqrt((A + 1.0 / A) * (1.0 / slope - 1.0) + 2.0);
  SetNumSections(1);
  SetShelf(MutableSection(0), A, std::cos(w0), 2.0 * std::sqrt(A) * alpha);
}

void BiquadLowShelf::SetupFast(double frequency, double gainDb, double slope) {
  const double A = std::pow(10.0, gainDb / 40.0);
  double sn;
  double cs;
  FastSinCos(2.0 * kPi * frequency, &sn, &cs);
  // This is the same k as Setup's, with FastSqrt in place of both roots; FastSqrt is never low, so
  // k can only come out high.
  const double k =
      (sn / 2.0) * FastSqrt((A + 1.0 / A) * (1.0 / slope - 1.0) + 2.0) * 2.0 * FastSqrt(A);
  SetNumSections(1);
  SetShelf(MutableSection(0), A, cs, k);
}

}  // namespace Dsp
