#include "platform/filters/SectionSeries.h"

#include <algorithm>
#include <cstring>

#include "platform/filters/MultiVersion.h"

namespace Dsp {

namespace {

// Four lanes: one 256-bit register with AVX, two 128-bit ones on the
// baseline. Not eight: on a core that runs 512-bit operations as two halves
// and shifts 512-bit registers across lanes more slowly, twelve sections in
// two 512-bit registers took 1.7 times as long as in three 256-bit ones.
typedef double Vec __attribute__((vector_size(32)));
// Lane masks and shuffle patterns for Vec.
typedef long long Mask __attribute__((vector_size(32)));
// Sample positions per lane.
typedef unsigned long long Index __attribute__((vector_size(32)));
constexpr int kWidth = 4;

constexpr int kSkew = 2;

template <typename Element, int kVectors>
struct Lanes {
  Element v[kVectors];
};

// Section k sits in lane k and takes sample n - kSkew * k in step n: its
// input is the output of section k - 1 from kSkew steps before. Two steps
// between a section and the next cover the latency of a section's update
// (two adds, a multiply and two adds, in the order of the scalar form) and
// of the shift, and leave a section's own recursion from one sample to the
// next as what the core waits for; one step would take twice as long, three
// gain nothing over two once twelve sections share the core's multipliers
// but make the pipeline longer to fill. The first lane takes the input
// sample, the last lane in use gives the output.
template <int kVectors>
class SkewedSeries {
 public:
  static constexpr int kLanes = kWidth * kVectors;
  using Values = Lanes<Vec, kVectors>;

  // With `tap`, section tapAfter - 1's output goes there too.
  [[gnu::always_inline]] SkewedSeries(const BiquadSection* sections, int count, int tapAfter,
                                      double* tap)
      : mOutputLane(count - 1 - kWidth * (kVectors - 1)),
        mOutputDelay(kSkew * (count - 1)),
        mTap(tap),
        mTapVector((tapAfter - 1) / kWidth),
        mTapLane((tapAfter - 1) % kWidth),
        mTapDelay(kSkew * (tapAfter - 1)) {
    Gather(sections, count, &BiquadSection::b0, mB0);
    Gather(sections, count, &BiquadSection::b1, mB1);
    Gather(sections, count, &BiquadSection::b2, mB2);
    Gather(sections, count, &BiquadSection::c1, mC1);
    Gather(sections, count, &BiquadSection::c2, mC2);
    Gather(sections, count, &BiquadSection::w1, mW1);
    Gather(sections, count, &BiquadSection::w2, mW2);
    for (int i = 0; i < kVectors; ++i) {
      const unsigned long long first = kSkew * kWidth * i;
      mDelays.v[i] = Index{first, first + kSkew, first + 2 * kSkew, first + 3 * kSkew};
      for (Values& pending : mPending) {
        pending.v[i] = Vec{};
      }
    }
  }

  [[gnu::always_inline]] void Store(BiquadSection* sections, int count) const {
    double w1[kLanes], w2[kLanes];
    std::memcpy(w1, mW1.v, sizeof w1);
    std::memcpy(w2, mW2.v, sizeof w2);
    for (int s = 0; s < count; ++s) {
      sections[s].w1 = w1[s];
      sections[s].w2 = w2[s];
    }
  }

  // The first and last mOutputDelay steps find some lanes with no sample to
  // take: the pipeline fills and drains. Steps go in groups of kSkew, so that
  // each step of a group knows its inputs' place at compile time; the last
  // group may run past the end with every lane idle, which changes nothing.
  [[gnu::always_inline]] void Run(int frames, double* samples) {
    int n = 0;
    Fill<0>(n, frames, samples);
    for (; n + kSkew <= frames; n += kSkew) {
      for (int s = 0; s < kSkew; ++s) {
        FullStep(n + s, samples, mPending[s]);
      }
    }
    Drain<0>(n, frames, samples);
  }

 private:
  // While the pipeline fills, the vectors after kLast have not started:
  // they are left out.
  template <int kLast>
  [[gnu::always_inline]] void Fill(int& n, int frames, double* samples) {
    const int next = kLast + 1 < kVectors ? kSkew * kWidth * (kLast + 1) : mOutputDelay;
    for (; n < std::min(next, mOutputDelay); n += kSkew) {
      for (int s = 0; s < kSkew; ++s) {
        PartialStep<0, kLast>(n + s, frames, samples, mPending[s]);
      }
    }
    if constexpr (kLast + 1 < kVectors) {
      Fill<kLast + 1>(n, frames, samples);
    }
  }

  // While it drains, the vectors before kFirst have finished: they are left
  // out. The outputs they left behind still reach the first lane of kFirst.
  template <int kFirst>
  [[gnu::always_inline]] void Drain(int& n, int frames, double* samples) {
    const int steps = frames + mOutputDelay;
    const int done = frames + kSkew * (kWidth * (kFirst + 1) - 1);
    const int end = kFirst + 1 < kVectors ? std::min(done, steps) : steps;
    for (; n < end; n += kSkew) {
      for (int s = 0; s < kSkew; ++s) {
        PartialStep<kFirst, kVectors - 1>(n + s, frames, samples, mPending[s]);
      }
    }
    if constexpr (kFirst + 1 < kVectors) {
      Drain<kFirst + 1>(n, frames, samples);
    }
  }

  // Lanes past the last section repeat it: what they compute goes nowhere.
  [[gnu::always_inline]] static void Gather(const BiquadSection* sections, int count,
                                            double BiquadSection::*field, Values& lanes) {
    for (int i = 0; i < kVectors; ++i) {
      const int lane = kWidth * i;
      lanes.v[i] =
          Vec{Field(sections, count, lane, field), Field(sections, count, lane + 1, field),
              Field(sections, count, lane + 2, field), Field(sections, count, lane + 3, field)};
    }
  }

  [[gnu::always_inline]] static double Field(const BiquadSection* sections, int count, int lane,
                                             double BiquadSection::*field) {
    return sections[std::min(lane, count - 1)].*field;
  }

  // `pending` holds the outputs of step n - kSkew and takes those of step n.
  [[gnu::always_inline]] void FullStep(int n, double* samples, Values& pending) {
    const Values x = Inputs(samples[n], pending);
    for (int i = 0; i < kVectors; ++i) {
      const Vec w = x.v[i] + mC1.v[i] * mW1.v[i] + mC2.v[i] * mW2.v[i];
      pending.v[i] = mB0.v[i] * w + mB1.v[i] * mW1.v[i] + mB2.v[i] * mW2.v[i];
      mW2.v[i] = mW1.v[i];
      mW1.v[i] = w;
    }
    samples[n - mOutputDelay] = pending.v[kVectors - 1][mOutputLane];
    if (mTap != nullptr) {
      mTap[n - mTapDelay] = Tapped(pending);
    }
  }

  // A step of vectors kFirst to kLast in which only the lanes that have a
  // sample move on; the others keep their state. What an idle lane outputs
  // only ever reaches lanes that are idle when it arrives.
  template <int kFirst, int kLast>
  [[gnu::always_inline]] void PartialStep(int n, int frames, double* samples, Values& pending) {
    const Values x = Inputs<kFirst, kLast>(n < frames ? samples[n] : 0.0, pending);
    for (int i = kFirst; i <= kLast; ++i) {
      // Before the first sample, the position wraps round past the end.
      const Index taken = n - mDelays.v[i];
      const Mask busy = taken < static_cast<unsigned long long>(frames);
      const Vec w = x.v[i] + mC1.v[i] * mW1.v[i] + mC2.v[i] * mW2.v[i];
      pending.v[i] = mB0.v[i] * w + mB1.v[i] * mW1.v[i] + mB2.v[i] * mW2.v[i];
      mW2.v[i] = busy ? mW1.v[i] : mW2.v[i];
      mW1.v[i] = busy ? w : mW1.v[i];
    }
    const int out = n - mOutputDelay;
    if (kLast == kVectors - 1 && out >= 0 && out < frames) {
      samples[out] = pending.v[kVectors - 1][mOutputLane];
    }
    // The tapped section's vector is among kFirst..kLast whenever the section
    // has a sample.
    const int tapped = n - mTapDelay;
    if (mTap != nullptr && tapped >= 0 && tapped < frames) {
      mTap[tapped] = Tapped(pending);
    }
  }

  // The tapped section's output among this step's outputs.
  [[gnu::always_inline]] double Tapped(const Values& pending) const {
    Vec outputs = pending.v[0];
    for (int i = 1; i < kVectors; ++i) {
      if (mTapVector == i) {
        outputs = pending.v[i];
      }
    }
    return outputs[mTapLane];
  }

  // The outputs one lane up, the sample entering the first lane; for
  // vectors kFirst to kLast.
  template <int kFirst = 0, int kLast = kVectors - 1>
  [[gnu::always_inline]] static Values Inputs(double sample, const Values& outputs) {
    const Vec in = {sample, sample, sample, sample};
    Values x;
    for (int i = kFirst; i <= kLast; ++i) {
      const Vec& below = i == 0 ? in : outputs.v[i - 1];
      x.v[i] = __builtin_shuffle(below, outputs.v[i], i == 0 ? Mask{0, 4, 5, 6} : Mask{3, 4, 5, 6});
    }
    return x;
  }

  const int mOutputLane;  // in the last vector
  const int mOutputDelay;
  double* const mTap;
  const int mTapVector;
  const int mTapLane;
  const int mTapDelay;
  Values mB0, mB1, mB2, mC1, mC2;
  Values mW1, mW2;
  // Per lane, how many steps its section lags behind the first.
  Lanes<Index, kVectors> mDelays;
  Values mPending[kSkew];
};

template <int kVectors>
[[gnu::always_inline]] inline void RunSections(BiquadSection* sections, int count, int frames,
                                               double* samples, int tapAfter, double* tap) {
  SkewedSeries<kVectors> series(sections, count, tapAfter, tap);
  series.Run(frames, samples);
  series.Store(sections, count);
}

// Everything the loop calls is inlined, so that its state stays in
// registers and it is built for each instruction set (AVX-512: 32 vector
// registers hold twelve sections' coefficients and states; AVX2: 16 do not).
// Products and sums are never fused (see CMakeLists.txt): the output must
// be that of the scalar form to the bit.
MULTIVERSION_CLONES("arch=x86-64-v4", "arch=x86-64-v3", "default") void RunSeries(
    BiquadSection* sections, int count, int frames, double* samples, int tapAfter, double* tap) {
  if (count <= kWidth) {
    RunSections<1>(sections, count, frames, samples, tapAfter, tap);
  } else if (count <= 2 * kWidth) {
    RunSections<2>(sections, count, frames, samples, tapAfter, tap);
  } else {
    RunSections<3>(sections, count, frames, samples, tapAfter, tap);
  }
}

static_assert(SectionSeries::kMaxSections == 3 * kWidth, "RunSeries covers up to three vectors");

}  // namespace

void SectionSeries::Process(BiquadSection* sections, int count, int frames, double* samples) {
  if (frames <= 0) {
    return;
  }
  for (int first = 0; first < count; first += kMaxSections) {
    RunSeries(sections + first, std::min(count - first, kMaxSections), frames, samples, 1,
              nullptr);
  }
}

void SectionSeries::ProcessTapped(BiquadSection* sections, int count, int frames, double* samples,
                                  int tapAfter, double* tap) {
  if (frames > 0) {
    RunSeries(sections, count, frames, samples, tapAfter, tap);
  }
}

}  // namespace Dsp
