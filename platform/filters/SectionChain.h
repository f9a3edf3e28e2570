#pragma once

#include "platform/filters/BiquadSection.h"

namespace Dsp {

// The sections of a cascade taking one sample at a time: all sections run on
// one sample before the next sample starts. Each section's recursion is a
// chain of a multiply and two adds that the next sample has to wait for;
// taking the sections one after the other over the whole block would leave
// the core waiting on that chain section by section, while interleaving them
// lets the chains of all sections overlap. The arithmetic of every section is
// the same either way, so is the output, to the bit. The section count is a
// template argument so that the coefficients and states live in registers.
template <int kSections>
class SectionChain {
 public:
  explicit SectionChain(const BiquadSection* sections) {
    for (int s = 0; s < kSections; ++s) {
      b0[s] = sections[s].b0;
      b1[s] = sections[s].b1;
      b2[s] = sections[s].b2;
      c1[s] = sections[s].c1;
      c2[s] = sections[s].c2;
      w1[s] = sections[s].w1;
      w2[s] = sections[s].w2;
    }
  }

  void Store(BiquadSection* sections) const {
    for (int s = 0; s < kSections; ++s) {
      sections[s].w1 = w1[s];
      sections[s].w2 = w2[s];
    }
  }

  double Filter(double x) {
    x = Feed(x);
    const int s = kSections - 1;
    const double w = x + c1[s] * w1[s] + c2[s] * w2[s];
    x = b0[s] * w + b1[s] * w1[s] + b2[s] * w2[s];
    Shift(s, w);
    return x;
  }

  // Filter for a sample whose output nobody reads: the last section's
  // output sum is left out, its state advances all the same.
  void Advance(double x) {
    x = Feed(x);
    const int s = kSections - 1;
    Shift(s, x + c1[s] * w1[s] + c2[s] * w2[s]);
  }

 private:
  // x through every section but the last.
  double Feed(double x) {
    for (int s = 0; s < kSections - 1; ++s) {
      const double w = x + c1[s] * w1[s] + c2[s] * w2[s];
      x = b0[s] * w + b1[s] * w1[s] + b2[s] * w2[s];
      Shift(s, w);
    }
    return x;
  }

  void Shift(int s, double w) {
    w2[s] = w1[s];
    w1[s] = w;
  }

  double b0[kSections], b1[kSections], b2[kSections], c1[kSections], c2[kSections];
  double w1[kSections], w2[kSections];
};

}  // namespace Dsp
