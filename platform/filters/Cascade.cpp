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

// All sections run on one sample before the next sample starts. Each
// section's recursion is a chain of a multiply and two adds that the next
// sample has to wait for; taking the sections one after the other over the
// whole block would leave the core waiting on that chain section by section,
// while interleaving them lets the chains of all sections overlap. The
// arithmetic of every section is the same either way, so is the output, to
// the bit. The section count is a template argument so that the coefficients
// and states live in registers.
template <int kSections>
void ProcessSections(BiquadSection* sections, int frames, double* samples, int stride) {
  double b0[kSections], b1[kSections], b2[kSections], c1[kSections], c2[kSections];
  double w1[kSections], w2[kSections];
  for (int s = 0; s < kSections; ++s) {
    b0[s] = sections[s].b0;
    b1[s] = sections[s].b1;
    b2[s] = sections[s].b2;
    c1[s] = sections[s].c1;
    c2[s] = sections[s].c2;
    w1[s] = sections[s].w1;
    w2[s] = sections[s].w2;
  }
  double* sample = samples;
  for (int i = 0; i < frames; ++i, sample += stride) {
    double x = *sample;
    for (int s = 0; s < kSections; ++s) {
      const double w = x + c1[s] * w1[s] + c2[s] * w2[s];
      x = b0[s] * w + b1[s] * w1[s] + b2[s] * w2[s];
      w2[s] = w1[s];
      w1[s] = w;
    }
    *sample = x;
  }
  for (int s = 0; s < kSections; ++s) {
    sections[s].w1 = w1[s];
    sections[s].w2 = w2[s];
  }
}

}  // namespace

void Cascade::Process(int frames, double* samples, int skip) {
  const int stride = skip + 1;
  switch (mNumSections) {
    case 1:
      ProcessSections<1>(mSections, frames, samples, stride);
      break;
    case 2:
      ProcessSections<2>(mSections, frames, samples, stride);
      break;
    case 3:
      ProcessSections<3>(mSections, frames, samples, stride);
      break;
    case 4:
      ProcessSections<4>(mSections, frames, samples, stride);
      break;
    default:  // no design yet
      break;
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
