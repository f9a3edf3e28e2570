#include "platform/filters/FrameForm.h"

#include <algorithm>
#include <cstring>

#include "platform/filters/MultiVersion.h"
#include "platform/filters/SectionChain.h"

namespace Dsp {

namespace {

constexpr int kStates = FrameForm::kStates;
constexpr int kLanes = FrameForm::kLanes;
constexpr int kHeldColumns = FrameForm::kHeldColumns;
constexpr int kDecimatedColumns = FrameForm::kDecimatedColumns;
constexpr int kMaxPairSamples = 2 * FrameForm::kMaxFactor;

// The kernels work on vectors of 8, 4 or 2 doubles, whichever the
// instruction set has registers for (AVX-512, AVX2, SSE2); a column of eight
// lanes is one or more of them. Vectors stay inside the kernels: one passed
// to or returned from a function would be passed differently in each build.
typedef double Vec8 __attribute__((vector_size(8 * sizeof(double))));
typedef double Vec4 __attribute__((vector_size(4 * sizeof(double))));
typedef double Vec2 __attribute__((vector_size(2 * sizeof(double))));

struct HeldJob {
  const double (*first)[kLanes];
  const double (*second)[kLanes];
  const double (*next)[kLanes];
  double* states;
  int pairs;
  int factor;
  const double* in;
  double* out;
  // Samples `out` holds: a pair's outputs go out as whole vectors while
  // they stay within it, the lanes past the pair to be written again by the
  // next pair.
  int outputs;
};

struct DecimatedJob {
  const double (*columns)[kLanes];
  double* states;
  int pairs;
  int factor;
  const double* in;
  double* out;
};

// Out of the pair's two inputs and the states, the 2 factor outputs of the
// pair and the states after it.
template <typename Vec>
__attribute__((always_inline)) inline void HeldPairs(const HeldJob& job) {
  constexpr int kWidth = sizeof(Vec) / sizeof(double);
  constexpr int kParts = kLanes / kWidth;
  constexpr int kStateParts = (kStates + kWidth - 1) / kWidth;
  typedef long long Mask __attribute__((vector_size(sizeof(Vec))));

  Vec a[kHeldColumns][kParts], b[kHeldColumns][kParts], n[kHeldColumns][kStateParts];
  for (int c = 0; c < kHeldColumns; ++c) {
    std::memcpy(a[c], job.first[c], sizeof a[c]);
    std::memcpy(b[c], job.second[c], sizeof b[c]);
    std::memcpy(n[c], job.next[c], sizeof n[c]);
  }
  Vec s[kStateParts] = {};
  std::memcpy(s, job.states, kStates * sizeof(double));
  const int span = 2 * job.factor;
  const bool twoColumns = span > kLanes;
  // At the largest factor the first column is the first frame, which the
  // second input does not reach.
  const bool firstTakesSecondInput = span < 2 * kLanes;
  const int stored = twoColumns ? 2 * kLanes : kLanes;
  const double* in = job.in;
  double* out = job.out;
  for (int p = 0; p < job.pairs; ++p, in += 2, out += span) {
    Vec state[kStates];
    for (int j = 0; j < kStates; ++j) {
      state[j] = __builtin_shuffle(s[j / kWidth], Mask{} + j % kWidth);
    }
    Vec y0[kParts], y1[kParts];
    for (int part = 0; part < kParts; ++part) {
      y0[part] = a[kStates][part] * in[0];
      if (firstTakesSecondInput) {
        y0[part] += a[kStates + 1][part] * in[1];
      }
      y1[part] = b[kStates][part] * in[0] + b[kStates + 1][part] * in[1];
      for (int j = 0; j < kStates; ++j) {
        y0[part] += a[j][part] * state[j];
        y1[part] += b[j][part] * state[j];
      }
    }
    // The states are the chain from pair to pair: three short sums rather
    // than one long one.
    for (int part = 0; part < kStateParts; ++part) {
      const Vec near = n[kStates][part] * in[0] + n[kStates + 1][part] * in[1] +
                       n[0][part] * state[0] + n[1][part] * state[1];
      const Vec middle = n[2][part] * state[2] + n[3][part] * state[3];
      const Vec far = n[4][part] * state[4] + n[5][part] * state[5];
      s[part] = near + (middle + far);
    }

    if (p * span + stored <= job.outputs) {
      std::memcpy(out, y0, sizeof y0);
      if (twoColumns) {
        std::memcpy(out + kLanes, y1, sizeof y1);
      }
    } else {
      double lanes[2 * kLanes];
      std::memcpy(lanes, y0, sizeof y0);
      std::memcpy(lanes + kLanes, y1, sizeof y1);
      std::copy_n(lanes, span, out);
    }
  }
  std::memcpy(job.states, s, kStates * sizeof(double));
}

// Out of the pair's 2 factor inputs and the states, the two kept outputs and
// the states after the pair.
template <typename Vec>
__attribute__((always_inline)) inline void DecimatedPairs(const DecimatedJob& job) {
  constexpr int kWidth = sizeof(Vec) / sizeof(double);
  constexpr int kParts = kLanes / kWidth;
  typedef long long Mask __attribute__((vector_size(sizeof(Vec))));

  Vec m[kDecimatedColumns][kParts];
  for (int c = 0; c < kDecimatedColumns; ++c) {
    std::memcpy(m[c], job.columns[c], sizeof m[c]);
  }
  Vec s[kParts] = {};
  std::memcpy(s, job.states, kStates * sizeof(double));
  const int span = 2 * job.factor;
  const double* in = job.in;
  double* out = job.out;
  for (int p = 0; p < job.pairs; ++p, in += span, out += 2) {
    // The loop runs to a constant so that it unrolls and the columns can
    // stay in registers; two sums halve the chain of additions.
    Vec inputs[2][kParts] = {};
    for (int k = 0; k < kMaxPairSamples; ++k) {
      if (k < span) {
        for (int part = 0; part < kParts; ++part) {
          inputs[k % 2][part] += m[kStates + k][part] * in[k];
        }
      }
    }
    Vec state[kStates];
    for (int j = 0; j < kStates; ++j) {
      state[j] = __builtin_shuffle(s[j / kWidth], Mask{} + j % kWidth);
    }
    for (int part = 0; part < kParts; ++part) {
      const Vec near =
          inputs[0][part] + inputs[1][part] + m[0][part] * state[0] + m[1][part] * state[1];
      const Vec middle = m[2][part] * state[2] + m[3][part] * state[3];
      const Vec far = m[4][part] * state[4] + m[5][part] * state[5];
      s[part] = near + (middle + far);
    }
    double lanes[kLanes];
    std::memcpy(lanes, s, sizeof lanes);
    out[0] = lanes[kStates];
    out[1] = lanes[kStates + 1];
  }
  std::memcpy(job.states, s, kStates * sizeof(double));
}

// One build of each kernel per instruction set, picked at run time.
MULTIVERSION_DEFAULT void RunHeldPairs(const HeldJob& job) { HeldPairs<Vec2>(job); }
MULTIVERSION_DEFAULT void RunDecimatedPairs(const DecimatedJob& job) { DecimatedPairs<Vec2>(job); }

#if MULTIVERSION
__attribute__((target("arch=x86-64-v3"))) void RunHeldPairs(const HeldJob& job) {
  HeldPairs<Vec4>(job);
}
__attribute__((target("arch=x86-64-v4"))) void RunHeldPairs(const HeldJob& job) {
  HeldPairs<Vec8>(job);
}

__attribute__((target("arch=x86-64-v3"))) void RunDecimatedPairs(const DecimatedJob& job) {
  DecimatedPairs<Vec4>(job);
}
__attribute__((target("arch=x86-64-v4"))) void RunDecimatedPairs(const DecimatedJob& job) {
  DecimatedPairs<Vec8>(job);
}
#endif

void ReadStates(const BiquadSection* sections, double* states) {
  for (int s = 0; s < FrameForm::kSections; ++s) {
    states[2 * s] = sections[s].w1;
    states[2 * s + 1] = sections[s].w2;
  }
}

void WriteStates(const double* states, BiquadSection* sections) {
  for (int s = 0; s < FrameForm::kSections; ++s) {
    sections[s].w1 = states[2 * s];
    sections[s].w2 = states[2 * s + 1];
  }
}

// The sections' own recursion over `count` samples of `inputs` from
// `states`: the outputs, and the states after the last sample.
void Respond(const BiquadSection* design, const double* states, const double* inputs, int count,
             double* outputs, double* after) {
  BiquadSection sections[FrameForm::kSections];
  std::copy_n(design, FrameForm::kSections, sections);
  WriteStates(states, sections);
  SectionChain<FrameForm::kSections> chain(sections);
  for (int i = 0; i < count; ++i) {
    outputs[i] = chain.Filter(inputs[i]);
  }
  chain.Store(sections);
  ReadStates(sections, after);
}

// The sections' own recursion over `count` samples whose outputs nobody
// reads.
void Advance(BiquadSection* sections, const double* inputs, int count) {
  SectionChain<FrameForm::kSections> chain(sections);
  for (int i = 0; i < count; ++i) {
    chain.Advance(inputs[i]);
  }
  chain.Store(sections);
}

}  // namespace

bool FrameForm::Covers(int sections, int factor) {
  return sections == kSections && factor >= kMinFactor && factor <= kMaxFactor;
}

void FrameForm::ProcessHeld(BiquadSection* sections, int frames, int factor, const double* in,
                            double* out) {
  if (frames <= 0) {
    return;
  }
  Prepare(sections, factor);
  double states[kStates];
  ReadStates(sections, states);
  if (Continues(Pending::kHeld, states)) {
    FinishHeldPair(states, *in, out);
    ++in;
    out += factor;
    --frames;
  }
  mPending = Pending::kNone;
  const int pairs = frames / 2;
  HeldPairs(states, pairs, in, out, frames * factor);
  WriteStates(states, sections);
  if (frames % 2 != 0) {
    StartHeldPair(sections, states, in[2 * pairs], out + 2 * pairs * factor);
  }
}

void FrameForm::ProcessDecimated(BiquadSection* sections, int count, int factor, const double* in,
                                 double* out) {
  if (count <= 0) {
    return;
  }
  Prepare(sections, factor);
  int frames = count / factor;
  const int tail = count % factor;
  double states[kStates];
  ReadStates(sections, states);
  if (frames > 0 && Continues(Pending::kDecimated, states)) {
    FinishDecimatedPair(states, in, out);
    in += factor;
    ++out;
    --frames;
  }
  mPending = Pending::kNone;
  const int pairs = frames / 2;
  DecimatedPairs(states, pairs, in, out);
  in += 2 * pairs * factor;
  out += 2 * pairs;
  WriteStates(states, sections);
  if (frames % 2 != 0) {
    StartDecimatedPair(sections, states, in, out);
    in += factor;
  }
  if (tail > 0) {
    // The next block's frames start at its own first sample, so no pair
    // carries over.
    Advance(sections, in, tail);
    mPending = Pending::kNone;
  }
}

void FrameForm::Forget() { mPending = Pending::kNone; }

void FrameForm::Prepare(const BiquadSection* sections, int factor) {
  if (Designed(sections, factor)) {
    return;
  }
  std::copy_n(sections, kSections, mDesign);
  mFactor = factor;
  BuildHeld();
  BuildDecimated();
  mPending = Pending::kNone;
}

bool FrameForm::Designed(const BiquadSection* sections, int factor) const {
  if (factor != mFactor) {
    return false;
  }
  for (int s = 0; s < kSections; ++s) {
    const BiquadSection& now = sections[s];
    const BiquadSection& then = mDesign[s];
    if (now.b0 != then.b0 || now.b1 != then.b1 || now.b2 != then.b2 || now.c1 != then.c1 ||
        now.c2 != then.c2) {
      return false;
    }
  }
  return true;
}

void FrameForm::BuildHeld() {
  const int span = 2 * mFactor;
  for (int c = 0; c < kHeldColumns; ++c) {
    double states[kStates] = {};
    double inputs[kMaxPairSamples] = {};
    if (c < kStates) {
      states[c] = 1.0;
    } else {
      std::fill_n(inputs + (c - kStates) * mFactor, mFactor, 1.0);
    }
    double outputs[kMaxPairSamples] = {};
    double after[kStates];
    Respond(mDesign, states, inputs, span, outputs, after);
    std::copy_n(outputs, kLanes, mHeldFirst[c]);
    std::copy_n(outputs + kLanes, kLanes, mHeldSecond[c]);
    std::copy_n(after, kStates, mHeldStates[c]);
  }
}

void FrameForm::BuildDecimated() {
  const int span = 2 * mFactor;
  for (int c = 0; c < kDecimatedColumns; ++c) {
    double states[kStates] = {};
    double inputs[kMaxPairSamples] = {};
    if (c < kStates) {
      states[c] = 1.0;
    } else if (c - kStates < span) {
      inputs[c - kStates] = 1.0;
    }
    double outputs[kMaxPairSamples];
    double after[kStates];
    Respond(mDesign, states, inputs, span, outputs, after);
    std::copy_n(after, kStates, mDecimated[c]);
    mDecimated[c][kStates] = outputs[0];
    mDecimated[c][kStates + 1] = outputs[mFactor];
  }
}

bool FrameForm::Continues(Pending kind, const double* states) const {
  return mPending == kind && std::equal(states, states + kStates, mLeftStates);
}

void FrameForm::HeldPairs(double* states, int pairs, const double* in, double* out,
                          int outputs) const {
  RunHeldPairs({mHeldFirst, mHeldSecond, mHeldStates, states, pairs, mFactor, in, out, outputs});
}

void FrameForm::FinishHeldPair(double* states, double in, double* out) const {
  const double inputs[2] = {mPendingInputs[0], in};
  double outputs[2 * kLanes];
  std::copy_n(mPendingStates, kStates, states);
  HeldPairs(states, 1, inputs, outputs, 2 * kLanes);
  std::copy_n(outputs + mFactor, mFactor, out);
}

void FrameForm::StartHeldPair(BiquadSection* sections, const double* states, double in,
                              double* out) {
  std::copy_n(states, kStates, mPendingStates);
  mPendingInputs[0] = in;
  // The second frame's input reaches none of the first frame's outputs.
  const double inputs[2] = {in, in};
  double outputs[2 * kLanes];
  double after[kStates];
  std::copy_n(states, kStates, after);
  HeldPairs(after, 1, inputs, outputs, 2 * kLanes);
  std::copy_n(outputs, mFactor, out);

  double held[kMaxFactor];
  std::fill_n(held, mFactor, in);
  Advance(sections, held, mFactor);
  ReadStates(sections, mLeftStates);
  mPending = Pending::kHeld;
}

void FrameForm::DecimatedPairs(double* states, int pairs, const double* in, double* out) const {
  RunDecimatedPairs({mDecimated, states, pairs, mFactor, in, out});
}

void FrameForm::FinishDecimatedPair(double* states, const double* in, double* out) const {
  double inputs[kMaxPairSamples];
  std::copy_n(mPendingInputs, mFactor, inputs);
  std::copy_n(in, mFactor, inputs + mFactor);
  double kept[2];
  std::copy_n(mPendingStates, kStates, states);
  DecimatedPairs(states, 1, inputs, kept);
  *out = kept[1];
}

void FrameForm::StartDecimatedPair(BiquadSection* sections, const double* states, const double* in,
                                   double* out) {
  std::copy_n(states, kStates, mPendingStates);
  std::copy_n(in, mFactor, mPendingInputs);
  // The second frame's inputs reach none of the first kept output.
  double inputs[kMaxPairSamples] = {};
  std::copy_n(in, mFactor, inputs);
  double kept[2];
  double after[kStates];
  std::copy_n(states, kStates, after);
  DecimatedPairs(after, 1, inputs, kept);

  Advance(sections, in, mFactor);
  ReadStates(sections, mLeftStates);
  mPending = Pending::kDecimated;
  // Last, so that decimating in place reads every input first.
  *out = kept[0];
}

}  // namespace Dsp
