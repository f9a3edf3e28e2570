#include "platform/filters/Cascade.h"

#include <cmath>

#include "platform/filters/FastMath.h"

namespace Dsp {

namespace {

std::complex<double> Bilinear(std::complex<double> s, double warp) {
  return (1.0 + warp * s) / (1.0 - warp * s);
}

// Numerator or denominator of one section from its roots in the z plane,
// as the coefficients of 1, z^-1, z^-2.
struct Polynomial {
  double p0, p1, p2;
};

Polynomial FromRoots(std::complex<double> root, bool firstOrder) {
  if (firstOrder) {
    return {1.0, -root.real(), 0.0};
  }
  return {1.0, -2.0 * root.real(), std::norm(root)};
}

}  // namespace

void Cascade::Process(int frames, double* samples, int skip) {
  const int stride = skip + 1;
  for (int s = 0; s < mNumSections; ++s) {
    BiquadSection& section = mSections[s];
    const double b0 = section.b0;
    const double b1 = section.b1;
    const double b2 = section.b2;
    const double c1 = section.c1;
    const double c2 = section.c2;
    double w1 = section.w1;
    double w2 = section.w2;
    double* sample = samples;
    for (int i = 0; i < frames; ++i, sample += stride) {
      const double w = *sample + c1 * w1 + c2 * w2;
      *sample = b0 * w + b1 * w1 + b2 * w2;
      w2 = w1;
      w1 = w;
    }
    section.w1 = w1;
    section.w2 = w2;
  }
}

void Cascade::Reset() {
  for (BiquadSection& section : mSections) {
    section.w1 = 0.0;
    section.w2 = 0.0;
  }
}

std::complex<double> Cascade::Response(double normalisedFrequency) const {
  const std::complex<double> z1 = std::polar(1.0, -2.0 * kPi * normalisedFrequency);
  const std::complex<double> z2 = z1 * z1;
  std::complex<double> response = 1.0;
  for (int s = 0; s < mNumSections; ++s) {
    const BiquadSection& section = mSections[s];
    response *= (section.b0 + section.b1 * z1 + section.b2 * z2) /
                (1.0 - section.c1 * z1 - section.c2 * z2);
  }
  return response;
}

void Cascade::SetNumSections(int count) {
  for (int s = count; s < kMaxSections; ++s) {
    mSections[s] = BiquadSection();
  }
  mNumSections = count;
}

void Cascade::SetAnalogDesign(const PoleZeroLayout& prototype, double normalisedCorner,
                              double referenceFrequency, double referenceGain) {
  const double warp = std::tan(kPi * normalisedCorner);
  SetNumSections(prototype.NumSections());
  for (int s = 0; s < mNumSections; ++s) {
    const PoleZeroLayout::Section& roots = prototype[s];
    const std::complex<double> zero =
        roots.zeroAtInfinity ? std::complex<double>(-1.0) : Bilinear(roots.zero, warp);
    const Polynomial numerator = FromRoots(zero, roots.firstOrder);
    const Polynomial denominator = FromRoots(Bilinear(roots.pole, warp), roots.firstOrder);
    mSections[s].SetCoefficients(denominator.p0, denominator.p1, denominator.p2, numerator.p0,
                                 numerator.p1, numerator.p2);
  }
  const double scale = referenceGain / Response(referenceFrequency).real();
  BiquadSection& first = mSections[0];
  first.b0 *= scale;
  first.b1 *= scale;
  first.b2 *= scale;
}

}  // namespace Dsp
