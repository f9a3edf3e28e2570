#pragma once

#include <algorithm>

#include "dsp/AlwaysInline.h"
#include "dsp/InputFilterAxebench.h"
#include "dsp/LaneTraits.h"
#include "dsp/MultiplyAdd.h"
#include "dsp/OnePoleFilter.h"
#include "dsp/TubeAmp.h"
#include "dsp/TubeStageLanes.h"
#include "platform/filters/SectionChain.h"

// TubeAmp's block processing: the same chain as TubeAmp::ProcessSample, within
// rounding, laid out so that the core keeps all five tube stages busy at once.
//
// - Every stage's coefficients and state sit in locals for the block
//   (TubeStageLanes), and go back to the amplifier's members at the end
//   (Store).
// - Pre-amplifier stages 1 and 2 share SSE2 registers, and so do the two
//   power stages.
// - The chain after the input filter is a skewed pipeline: in one step stage 1
//   takes sample n, stage 2 sample n - kLag, tone stack and presence sample
//   n - kLag - kToneLag and the power pair the sample before that. The parts
//   of one step do not wait for each other, and a part's result is ready, or
//   nearly, when the next part takes it. The pipeline fills and drains within every block, so block
//   boundaries change nothing.
// - The high-gain stage and the input filter run sample by sample,
//   kInputLead steps ahead of stage 1, so that their recursions overlap the
//   others.
// - Arith (MultiplyAdd.h) forms the products and sums written as MulAdd.
//
// Usable when every stage fits TubeStageLanes and the input filter is of a
// kind the loop runs itself (Fits).
template <typename Arith = SeparateMultiplyAdd>
class TubeAmpPipeline {
 public:
  static bool Fits(TubeAmp& amp) {
    PreAmp& preAmp = amp.mPreAmp;
    if (!preAmp.AxebenchFilterInUse() && !SingleSection(preAmp.ShelfInUse()) &&
        !preAmp.FenderFilterInUse()) {
      return false;
    }
    for (const TubeStage& stage : amp.mPreAmp.mStages) {
      if (!TubeStageLanes<double>::Fits(stage)) {
        return false;
      }
    }
    for (const TubeStage& stage : amp.mPowerStages) {
      if (!TubeStageLanes<double>::Fits(stage)) {
        return false;
      }
    }
    return true;
  }

  // count samples of `samples` through the amplifier, in place. Inlined, so
  // that the whole loop takes on the instruction set of its caller.
  ALWAYS_INLINE static void Process(TubeAmp& amp, double* samples, int count) {
    // A local object: its state stays in registers across the loop.
    TubeAmpPipeline pipeline(amp);
    pipeline.Run(samples, count);
    pipeline.Store(amp);
  }

 private:
  // Steps by which a high-gain stage and input filter running sample by
  // sample work ahead of stage 1.
  static constexpr int kInputLead = 2;
  static constexpr int kLag = 2;
  // Steps from pre-amplifier stage 2 to the tone stack, and on to the power
  // stages (measured: one each is best; none costs half as much again).
  static constexpr int kToneLag = 1;
  static constexpr int kPowerLag = 1;
  // Steps from a sample entering stage 1 to its output.
  static constexpr int kDepth = kLag + kToneLag + kPowerLag;

  ALWAYS_INLINE explicit TubeAmpPipeline(TubeAmp& amp)
      : mHighGainStage({&amp.mPreAmp.mStages[0]}),
        mPreAmpStages({&amp.mPreAmp.mStages[1], &amp.mPreAmp.mStages[2]}),
        mPowerStages({&amp.mPowerStages[0], &amp.mPowerStages[1]}),
        mTone(amp.mToneStack, amp.mToneStackOn, amp.mPreAmp.mHighGainOn ? 0.5 : 1.0),
        mPresence(amp.mPresenceFilter),
        mOnePoleInput(amp.mPreAmp.AxebenchFilterInUse()),
        mInputOnePole(mOnePoleInput ? mOnePoleInput->mFilter : OnePoleFilter()),
        mShelfInput(SingleSection(amp.mPreAmp.ShelfInUse())),
        mInputShelf(mShelfInput ? &mShelfInput->Section(0) : &kNoSection),
        mInputGain(amp.mPreAmp.mInputFilter->mGain),
        mHighGainOn(amp.mPreAmp.mHighGainOn),
        mMaster(amp.mMaster) {}

  ALWAYS_INLINE void Run(double* samples, int count) {
    if (mHighGainOn) {
      RunInput<true>(samples, count);
    } else {
      RunInput<false>(samples, count);
    }
    for (int n = count; n < count + kDepth; ++n) {
      PartialStep(n, count, 0.0, samples);
    }
  }

  // How the loop runs the input filter.
  enum class InputKind { kOnePole, kShelf, kGain };

  // A shelf that the loop runs as one section, else null.
  static Dsp::Cascade* SingleSection(Dsp::Cascade* shelf) {
    return shelf != nullptr && shelf->NumSections() == 1 ? shelf : nullptr;
  }

  template <bool kHighGainOn>
  ALWAYS_INLINE void RunInput(double* samples, int count) {
    if (mOnePoleInput) {
      RunAhead<kHighGainOn, InputKind::kOnePole>(samples, count);
    } else if (mShelfInput) {
      RunAhead<kHighGainOn, InputKind::kShelf>(samples, count);
    } else {
      RunAhead<kHighGainOn, InputKind::kGain>(samples, count);
    }
  }

  // The block with the high-gain stage (when on) and the input filter as the
  // first part of the pipeline, kInputLead steps ahead of stage 1: at the
  // block's start only those few steps find nothing else to overlap.
  template <bool kHighGainOn, InputKind kInput>
  ALWAYS_INLINE void RunAhead(double* samples, int count) {
    Handoff<kInputLead> input;
    auto ahead = [&](int m) {
      return input.Pass(m < count ? Input<kHighGainOn, kInput>(samples[m]) : 0.0);
    };
    for (int m = 0; m < kInputLead; ++m) {
      ahead(m);
    }
    // The pipeline fills during the block's first kDepth steps; every later
    // step within the block is a full one.
    const int filling = std::min(count, kDepth);
    int n = 0;
    for (; n < filling; ++n) {
      PartialStep(n, count, ahead(n + kInputLead), samples);
    }
    for (; n < count - kInputLead; ++n) {
      FullStep(input.Pass(Input<kHighGainOn, kInput>(samples[n + kInputLead])),
               samples[n - kDepth]);
    }
    for (; n < count; ++n) {
      FullStep(input.Pass(0.0), samples[n - kDepth]);
    }
  }

  ALWAYS_INLINE void Store(TubeAmp& amp) const {
    mHighGainStage.Store({&amp.mPreAmp.mStages[0]});
    mPreAmpStages.Store({&amp.mPreAmp.mStages[1], &amp.mPreAmp.mStages[2]});
    mPowerStages.Store({&amp.mPowerStages[0], &amp.mPowerStages[1]});
    if (amp.mToneStackOn) {
      mTone.Store(amp.mToneStack);
    }
    if (mOnePoleInput) {
      mOnePoleInput->mFilter.x1 = mInputOnePole.x1;
      mOnePoleInput->mFilter.y1 = mInputOnePole.y1;
    }
    if (mShelfInput) {
      Dsp::BiquadSection section;
      mInputShelf.Store(&section);
      mShelfInput->SetSectionState(0, section.w1, section.w2);
    }
    amp.mPresenceFilter.x1 = mPresence.x1;
    amp.mPresenceFilter.y1 = mPresence.y1;
  }

  // A value handed from one part of the pipeline to the next, held back for
  // kDelay steps.
  template <int kDelay>
  class Handoff {
   public:
    ALWAYS_INLINE double Oldest() const { return kDelay > 0 ? mValues[kDelay - 1] : 0.0; }
    // Takes this step's value and gives the one of kDelay steps ago.
    ALWAYS_INLINE double Pass(double value) {
      if (kDelay == 0) {
        return value;
      }
      const double oldest = mValues[kDelay - 1];
      for (int i = kDelay - 1; i > 0; --i) {
        mValues[i] = mValues[i - 1];
      }
      mValues[0] = value;
      return oldest;
    }

   private:
    double mValues[kDelay > 0 ? kDelay : 1] = {};
  };

  // The high-gain stage (when on) and the input filter.
  template <bool kHighGainOn, InputKind kInput>
  ALWAYS_INLINE double Input(double x) {
    if (kHighGainOn) {
      x = mHighGainStage.Process(x);
    }
    if (kInput == InputKind::kOnePole) {
      x = OnePole(mInputOnePole, x + kAntiDenormal);
    } else if (kInput == InputKind::kShelf) {
      x = mInputShelf.Filter(x);
    } else {
      x *= mInputGain;
    }
    return x;
  }

  // A step with every part busy: x is filtered input sample n, `out` is
  // where output sample n - kDepth goes.
  ALWAYS_INLINE void FullStep(double x, double& out) {
    const DoublePair preAmp = mPreAmpStages.Process(PreAmpInput(x));
    mStage1Out.Pass(preAmp[0]);
    const double afterPresence = ToneAndPresence(mAfterPreAmp.Pass(preAmp[1]));
    out = PowerStage(mAfterPresence.Pass(afterPresence));
  }

  // Step n of a block of `count` samples while the pipeline fills or drains:
  // x is filtered input sample n (when n < count); output sample n - kDepth
  // goes to samples[n - kDepth] (when there is one). The parts without a
  // sample wait.
  ALWAYS_INLINE void PartialStep(int n, int count, double x, double* samples) {
    const bool stage1 = n < count;
    const bool stage2 = n >= kLag && n < count + kLag;
    DoublePair preAmp = {0.0, 0.0};
    if (stage1 && stage2) {
      preAmp = mPreAmpStages.Process(PreAmpInput(x));
    } else if (stage1 || stage2) {
      preAmp = mPreAmpStages.ProcessLane(PreAmpInput(x), stage1 ? 0 : 1);
    }
    mStage1Out.Pass(preAmp[0]);
    const double toneInput = mAfterPreAmp.Pass(preAmp[1]);
    double afterPresence = 0.0;
    if (n >= kLag + kToneLag && n < count + kLag + kToneLag) {
      afterPresence = ToneAndPresence(toneInput);
    }
    const double powerInput = mAfterPresence.Pass(afterPresence);
    if (n >= kDepth) {
      samples[n - kDepth] = PowerStage(powerInput);
    }
  }

  // Lane 0: x for stage 1; lane 1: stage 1's output of kLag steps ago.
  ALWAYS_INLINE DoublePair PreAmpInput(double x) const { return DoublePair{x, mStage1Out.Oldest()}; }

  ALWAYS_INLINE static double MulAdd(double a, double b, double c) {
    return Arith::MulAdd(a, b, c);
  }

  // OnePoleFilter::ProcessSample with its products fused.
  ALWAYS_INLINE static double OnePole(OnePoleFilter& filter, double x) {
    const double y = MulAdd(filter.a1, filter.y1, MulAdd(filter.b1, filter.x1, filter.b0 * x));
    filter.x1 = x;
    filter.y1 = y;
    return y;
  }

  ALWAYS_INLINE double ToneAndPresence(double s) {
    s = mMaster * mTone.Process(s);
    return MulAdd(TubeAmp::kPresenceBoost, OnePole(mPresence, s + kAntiDenormal), s);
  }

  ALWAYS_INLINE double PowerStage(double s) {
    const DoublePair grids =
        Arith::MulAdd(DoublePair{s, s}, DoublePair{1.0, -1.0},
                      DoublePair{-TubeAmp::kPushGridOffset, -TubeAmp::kPullGridOffset});
    const DoublePair plates = mPowerStages.Process(grids);
    return (plates[0] - plates[1]) * (1.0 / TubeAmp::kPowerPlateOffset);
  }

  // The tone stack's coefficients and state in locals, with the high-gain
  // path's halving of its input folded into the input coefficients (exact:
  // a power of two). With the tone stack off it passes its input on, scaled
  // alike, through coefficients that make y = b0 * x exactly and leave the
  // state at zero; the tone stack's own state is then left as it is.
  struct ToneStackLocals {
    ALWAYS_INLINE ToneStackLocals(const ToneStack& tone, bool on, double inputScale)
        : mB0(inputScale * (on ? tone.mB0 : 1.0)),
          mB1(on ? inputScale * tone.mB1 : 0.0),
          mB2(on ? inputScale * tone.mB2 : 0.0),
          mB3(on ? inputScale * tone.mB3 : 0.0),
          mNegA1(on ? -tone.mA1 : 0.0),
          mNegA2(on ? -tone.mA2 : 0.0),
          mNegA3(on ? -tone.mA3 : 0.0),
          mZ1(on ? tone.mZ1 : 0.0),
          mZ2(on ? tone.mZ2 : 0.0),
          mZ3(on ? tone.mZ3 : 0.0) {}

    ALWAYS_INLINE double Process(double x) {
      const double y = MulAdd(mB0, x, mZ1);
      mZ1 = MulAdd(mNegA1, y, MulAdd(mB1, x, mZ2));
      mZ2 = MulAdd(mNegA2, y, MulAdd(mB2, x, mZ3));
      mZ3 = MulAdd(mNegA3, y, mB3 * x);
      return y;
    }

    void Store(ToneStack& tone) const {
      tone.mZ1 = mZ1;
      tone.mZ2 = mZ2;
      tone.mZ3 = mZ3;
    }

    // The feedback coefficients negated, for multiply-adds.
    const double mB0, mB1, mB2, mB3, mNegA1, mNegA2, mNegA3;
    double mZ1, mZ2, mZ3;
  };

  TubeStageLanes<double, Arith> mHighGainStage;
  TubeStageLanes<DoublePair, Arith> mPreAmpStages;
  TubeStageLanes<DoublePair, Arith> mPowerStages;
  ToneStackLocals mTone;
  OnePoleFilter mPresence;
  // The input filter when it is the one-pole kind, else null.
  InputFilterAxebench* const mOnePoleInput;
  OnePoleFilter mInputOnePole;
  // The input filter's shelf when it is one of the shelving kinds, else null.
  Dsp::Cascade* const mShelfInput;
  Dsp::SectionChain<1> mInputShelf;
  // What mInputShelf starts from when there is no shelf.
  static constexpr Dsp::BiquadSection kNoSection{};
  // The plain gain's factor, when that is the input filter.
  const double mInputGain;
  const bool mHighGainOn;
  const double mMaster;
  Handoff<kLag> mStage1Out;
  Handoff<kToneLag> mAfterPreAmp;
  Handoff<kPowerLag> mAfterPresence;
};
