/*
 * Runs a chain of biquad sections over blocks and designs that chain from analogue prototypes.
 * Processing turns the section count into a template constant through ForSectionCount, or hands
 * covered cases to FrameForm. Every path stores the states back into the sections, so the next
 * block continues from them. SetAnalogDesign maps each pole and zero with a pre-warped bilinear
 * transform and fixes the gain through Response. The series calls run copies of several filters'
 * sections together and return only the states.
 */
#include "platform/filters/Cascade.h"

#include <algorithm>
#include <cmath>
#include <type_traits>

#include "platform/filters/FastMath.h"
#include "platform/filters/SectionChain.h"
#include "platform/filters/SectionSeries.h"

namespace Dsp {

namespace {

// s is already scaled by warp. s = 0 gives z = 1 (0 Hz), and s towards infinity gives z = -1
// (Nyquist).
std::complex<double> Bilinear(std::complex<double> s, double warp) {
  return (1.0 + warp * s) / (1.0 - warp * s);
}

// Numerator or denominator of one section from its roots in the z plane,
// as the coefficients of 1, z^-1, z^-2.
struct Polynomial {
  double p0, p1, p2;
};

// A first-order section has one real root r, giving 1 - r z^-1. A second-order root stands for
// itself and its conjugate, giving 1 - 2 Re(r) z^-1 + |r|^2 z^-2.
Polynomial FromRoots(std::complex<double> root, bool firstOrder) {
  if (firstOrder) {
    return {1.0, -root.real(), 0.0};
  }
  return {1.0, -2.0 * root.real(), std::norm(root)};
}

// Store writes the chain's states back into the sections, and the next call continues from them.
template <int kSections>
void ProcessSections(BiquadSection* sections, int frames, double* samples, int stride) {
  SectionChain<kSections> chain(sections);
  double* sample = samples;
  for (int i = 0; i < frames; ++i, sample += stride) {
    *sample = chain.Filter(*sample);
  }
  chain.Store(sections);
}

template <int kSections>
void ProcessHeldSections(BiquadSection* sections, int frames, int factor, const double* in,
                         double* out) {
  SectionChain<kSections> chain(sections);
  // One flat loop over the outputs: a nested loop per frame costs the
  // registers that hold the states.
  const int count = frames * factor;
  // frame advances after every factor outputs. For example, factor 3 sends in[0] to out[0..2] and
  // in[1] to out[3..5].
  int frame = 0;
  int left = factor;
  for (int i = 0; i < count; ++i) {
    out[i] = chain.Filter(in[frame]);
    if (--left == 0) {
      left = factor;
      ++frame;
    }
  }
  chain.Store(sections);
}

template <int kSections>
void ProcessDecimatedSections(BiquadSection* sections, int count, int factor, const double* in,
                              double* out) {
  SectionChain<kSections> chain(sections);
  // Each group forms its output from its first sample; its other samples only advance the states.
  // For example, count 10 with factor 4 gives out[0] from in[0] and out[1] from in[4], while in[8]
  // and in[9] only advance.
  const int groups = count / factor;
  for (int group = 0; group < groups; ++group) {
    out[group] = chain.Filter(*in++);
    for (int skipped = 1; skipped < factor; ++skipped) {
      chain.Advance(*in++);
    }
  }
  for (int i = groups * factor; i < count; ++i) {
    chain.Advance(*in++);
  }
  chain.Store(sections);
}

// Calls run<n>() for the n sections in use; nothing before a design.
template <typename Run>
void ForSectionCount(int sections, Run run) {
  // Counts outside 1 to 4, including 0 before any design, run nothing.
  switch (sections) {
    case 1:
      run(std::integral_constant<int, 1>());
      break;
    case 2:
      run(std::integral_constant<int, 2>());
      break;
    case 3:
      run(std::integral_constant<int, 3>());
      break;
    case 4:
      run(std::integral_constant<int, 4>());
      break;
    default:  // no design yet
      break;
  }
}

}  // namespace

void Cascade::Process(int frames, double* samples, int skip) {
  const int stride = skip + 1;
  ForSectionCount(mNumSections, [&](auto sections) {
    ProcessSections<decltype(sections)::value>(mSections, frames, samples, stride);
  });
}

void Cascade::ProcessHeld(int frames, int factor, const double* in, double* out) {
  if (mNumSections == 0) {
    for (int i = 0; i < frames; ++i) {
      std::fill_n(out + i * factor, factor, in[i]);
    }
    return;
  }
  // FrameForm handles only its own section count and factor range; anything else takes the
  // per-sample path.
  if (FrameForm::Covers(mNumSections, factor)) {
    mFrameForm.ProcessHeld(mSections, frames, factor, in, out);
    return;
  }
  ForSectionCount(mNumSections, [&](auto sections) {
    ProcessHeldSections<decltype(sections)::value>(mSections, frames, factor, in, out);
  });
}

void Cascade::ProcessDecimated(int count, int factor, const double* in, double* out) {
  if (mNumSections == 0) {
    for (int group = 0; group < count / factor; ++group) {
      out[group] = in[group * factor];
    }
    return;
  }
  if (FrameForm::Covers(mNumSections, factor)) {
    mFrameForm.ProcessDecimated(mSections, count, factor, in, out);
    return;
  }
  ForSectionCount(mNumSections, [&](auto sections) {
    ProcessDecimatedSections<decltype(sections)::value>(mSections, count, factor, in, out);
  });
}

void Cascade::ProcessInSeries(Cascade* const* filters, int count, int frames, double* samples) {
  // The filters' sections, in order, copied out as one cascade; their
  // states go back afterwards.
  BiquadSection sections[kMaxSeriesSections];
  // GatherSections returns the full count even when it copied nothing, so a series that is too
  // long falls back to one filter after another, which gives the same result.
  const int total = GatherSections(filters, count, sections);
  if (total > kMaxSeriesSections) {
    for (int f = 0; f < count; ++f) {
      filters[f]->Process(frames, samples);
    }
    return;
  }
  // Below three sections, running them on each sample in turn is as fast
  // or faster.
  static_assert(SectionSeries::kMaxSections >= kMaxSeriesSections, "a series fits side by side");
  if (total >= 3) {
    SectionSeries::Process(sections, total, frames, samples);
  } else {
    ForSectionCount(total, [&](auto run) {
      ProcessSections<decltype(run)::value>(sections, frames, samples, 1);
    });
  }
  // Only w1 and w2 go back; the coefficients were copied and never changed.
  ScatterStates(sections, filters, count);
}

void Cascade::ProcessInSeriesTapped(Cascade* const* filters, int count, int tapAfter, int frames,
                                    double* samples, double* tap) {
  BiquadSection sections[kMaxSeriesSections];
  const int total = GatherSections(filters, count, sections);
  // tapSection is the number of sections before the tap. The fused path needs at least three
  // sections and the tap strictly inside them. For example, filters of 2 and 2 sections with
  // tapAfter 1 give tapSection 2 of 4.
  const int tapSection = SectionCount(filters, tapAfter);
  if (total > kMaxSeriesSections || total < 3 || tapSection < 1 || tapSection >= total) {
    ProcessInSeries(filters, tapAfter, frames, samples);
    std::copy(samples, samples + std::max(frames, 0), tap);
    ProcessInSeries(filters + tapAfter, count - tapAfter, frames, samples);
    return;
  }
  SectionSeries::ProcessTapped(sections, total, frames, samples, tapSection, tap);
  ScatterStates(sections, filters, count);
}

int Cascade::SectionCount(Cascade* const* filters, int count) {
  int total = 0;
  for (int f = 0; f < count; ++f) {
    total += filters[f]->mNumSections;
  }
  return total;
}

int Cascade::GatherSections(Cascade* const* filters, int count, BiquadSection* sections) {
  const int total = SectionCount(filters, count);
  if (total > kMaxSeriesSections) {
    return total;
  }
  int next = 0;
  for (int f = 0; f < count; ++f) {
    for (int s = 0; s < filters[f]->mNumSections; ++s) {
      sections[next++] = filters[f]->mSections[s];
    }
  }
  return total;
}

void Cascade::ScatterStates(const BiquadSection* sections, Cascade* const* filters, int count) {
  int next = 0;
  for (int f = 0; f < count; ++f) {
    for (int s = 0; s < filters[f]->mNumSections; ++s) {
      filters[f]->mSections[s].w1 = sections[next].w1;
      filters[f]->mSections[s].w2 = sections[next].w2;
      ++next;
    }
  }
}

void Cascade::Reset() {
  // Clears all kMaxSections and also FrameForm's pending pair, which must not be resumed after a
  // reset.
  for (BiquadSection& section : mSections) {
    section.w1 = 0.0;
    section.w2 = 0.0;
  }
  mFrameForm.Forget();
}

std::complex<double> Cascade::Response(double normalisedFrequency) const {
  // z1 is z^-1. At f = 0, z1 = 1, so each section contributes (b0 + b1 + b2) / (1 - c1 - c2).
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
  // Sections dropped here restart from zero state if a later design uses them again.
  for (int s = count; s < kMaxSections; ++s) {
    mSections[s] = BiquadSection();
  }
  mNumSections = count;
}

void Cascade::SetAnalogDesign(const PoleZeroLayout& prototype, double normalisedCorner,
                              double referenceFrequency, double referenceGain) {
  // For example, a corner of 0.25 gives warp 1, and the prototype's corner s = j lands at z = j, a
  // quarter of the rate.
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
  // At 0 and 0.5 the response of real coefficients is real. For example, a measured 0.8 gives
  // scale 1.25. Scaling the first section's numerator scales the whole product.
  const double scale = referenceGain / Response(referenceFrequency).real();
  BiquadSection& first = mSections[0];
  first.b0 *= scale;
  first.b1 *= scale;
  first.b2 *= scale;
}

}  // namespace Dsp
