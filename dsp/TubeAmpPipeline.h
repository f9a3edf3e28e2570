#pragma once

#include <emmintrin.h>

#include <algorithm>
#include <utility>

#include "dsp/OnePoleFilter.h"
#include "dsp/TubeAmp.h"
#include "dsp/TubeStageKernel.h"
#include "dsp/TubeStagePairKernel.h"

// TubeAmp's block processing: the same chain as TubeAmp::ProcessSample, within
// rounding, laid out so that the core keeps all five tube stages busy at once.
//
// - Every stage's coefficients and state sit in locals for the block (the
//   kernels), and go back to the amplifier's members at the end (Store).
// - Pre-amplifier stages 1 and 2 share SSE2 registers, and so do the two
//   power stages.
// - The chain after the input filter is a skewed pipeline: in one step stage 1
//   takes sample n, stage 2 sample n - kLag, tone stack and presence sample
//   n - 2 kLag and the power pair sample n - 3 kLag. The parts of one step do
//   not wait for each other, and a part's result is long ready when the next
//   part takes it. The pipeline fills and drains within every block, so block
//   boundaries change nothing.
// - The input filter runs a slice of kSliceLength samples at a time, one
//   virtual call per slice; the high-gain stage works one slice ahead.
//
// Usable when every stage fits TubeStageKernel (Fits).
class TubeAmpPipeline {
 public:
  static bool Fits(const TubeAmp& amp) {
    for (const TubeStage& stage : amp.mPreAmp.mStages) {
      if (!TubeStageKernel::Fits(stage)) {
        return false;
      }
    }
    for (const TubeStage& stage : amp.mPowerStages) {
      if (!TubeStageKernel::Fits(stage)) {
        return false;
      }
    }
    return true;
  }

  // count samples of `samples` through the amplifier, in place. Inlined, so
  // that the whole loop takes on the instruction set of its caller.
  __attribute__((always_inline)) static void Process(TubeAmp& amp, double* samples, int count) {
    // A local object: its state stays in registers across the loop.
    TubeAmpPipeline pipeline(amp);
    pipeline.Run(samples, count);
    pipeline.Store(amp);
  }

 private:
  static constexpr int kSliceLength = 32;
  static constexpr int kLag = 2;
  // Steps from a sample entering stage 1 to its output.
  static constexpr int kDepth = 3 * kLag;

  explicit TubeAmpPipeline(const TubeAmp& amp)
      : mHighGainStage(amp.mPreAmp.mStages[0]),
        mPreAmpStages(amp.mPreAmp.mStages[1], amp.mPreAmp.mStages[2]),
        mPowerStages(amp.mPowerStages[0], amp.mPowerStages[1]),
        mTone(amp.mToneStack),
        mPresence(amp.mPresenceFilter),
        mInputFilter(*amp.mPreAmp.mInputFilter),
        mHighGainOn(amp.mPreAmp.mHighGainOn),
        mToneStackOn(amp.mToneStackOn),
        mMaster(amp.mMaster) {}

  __attribute__((always_inline)) void Run(double* samples, int count) {
    double slices[2][kSliceLength];
    double* current = slices[0];
    double* next = slices[1];
    int start = 0;
    int length = std::min(kSliceLength, count);
    for (int j = 0; j < length; ++j) {
      current[j] = HighGainStage(samples[j]);
    }
    mInputFilter.ProcessBlock(current, length);
    while (start < count) {
      const int nextStart = start + length;
      const int nextLength = std::min(kSliceLength, count - nextStart);
      int j = 0;
      for (; j < nextLength; ++j) {
        next[j] = HighGainStage(samples[nextStart + j]);
        Step(start + j, count, current[j], samples);
      }
      for (; j < length; ++j) {
        Step(start + j, count, current[j], samples);
      }
      if (nextLength > 0) {
        mInputFilter.ProcessBlock(next, nextLength);
      }
      std::swap(current, next);
      start = nextStart;
      length = nextLength;
    }
    for (int n = count; n < count + kDepth; ++n) {
      Step(n, count, 0.0, samples);
    }
  }

  void Store(TubeAmp& amp) const {
    mHighGainStage.Store(amp.mPreAmp.mStages[0]);
    mPreAmpStages.Store(amp.mPreAmp.mStages[1], amp.mPreAmp.mStages[2]);
    mPowerStages.Store(amp.mPowerStages[0], amp.mPowerStages[1]);
    amp.mToneStack.mZ1 = mTone.mZ1;
    amp.mToneStack.mZ2 = mTone.mZ2;
    amp.mToneStack.mZ3 = mTone.mZ3;
    amp.mPresenceFilter.x1 = mPresence.x1;
    amp.mPresenceFilter.y1 = mPresence.y1;
  }

  // A value handed from one part of the pipeline to the next, held back for
  // kLag steps.
  class Handoff {
   public:
    double Oldest() const { return mValues[kLag - 1]; }
    void Push(double value) {
      for (int i = kLag - 1; i > 0; --i) {
        mValues[i] = mValues[i - 1];
      }
      mValues[0] = value;
    }

   private:
    double mValues[kLag] = {};
  };

  double HighGainStage(double x) { return mHighGainOn ? mHighGainStage.Process(x) : x; }

  // Step n of a block of `count` samples: x is filtered input sample n (when
  // n < count); output sample n - kDepth goes to samples[n - kDepth] (when
  // there is one).
  void Step(int n, int count, double x, double* samples) {
    if (n >= kDepth && n < count) {
      FullStep(x, samples[n - kDepth]);
    } else {
      PartialStep(n, count, x, samples);
    }
  }

  void FullStep(double x, double& out) {
    const __m128d preAmp = mPreAmpStages.Process(PreAmpInput(x));
    const double afterPresence = ToneAndPresence(mAfterPreAmp.Oldest());
    out = PowerStage(mAfterPresence.Oldest());
    Advance(preAmp, afterPresence);
  }

  // Filling and draining: the parts without a sample wait.
  void PartialStep(int n, int count, double x, double* samples) {
    const bool stage1 = n < count;
    const bool stage2 = n >= kLag && n < count + kLag;
    __m128d preAmp = _mm_setzero_pd();
    if (stage1 && stage2) {
      preAmp = mPreAmpStages.Process(PreAmpInput(x));
    } else if (stage1 || stage2) {
      preAmp = mPreAmpStages.ProcessLane(PreAmpInput(x), stage1 ? 0 : 1);
    }
    double afterPresence = 0.0;
    if (n >= 2 * kLag && n < count + 2 * kLag) {
      afterPresence = ToneAndPresence(mAfterPreAmp.Oldest());
    }
    if (n >= kDepth) {
      samples[n - kDepth] = PowerStage(mAfterPresence.Oldest());
    }
    Advance(preAmp, afterPresence);
  }

  // Lane 0: x for stage 1; lane 1: stage 1's output of kLag steps ago.
  __m128d PreAmpInput(double x) const { return _mm_set_pd(mStage1Out.Oldest(), x); }

  void Advance(__m128d preAmp, double afterPresence) {
    mStage1Out.Push(_mm_cvtsd_f64(preAmp));
    mAfterPreAmp.Push(_mm_cvtsd_f64(_mm_unpackhi_pd(preAmp, preAmp)));
    mAfterPresence.Push(afterPresence);
  }

  double ToneAndPresence(double s) {
    if (mHighGainOn) {
      s = 0.5 * s;
    }
    if (mToneStackOn) {
      s = mTone.ProcessSample(s);
    }
    s = mMaster * s;
    return s + TubeAmp::kPresenceBoost * mPresence.ProcessSample(s + kAntiDenormal);
  }

  double PowerStage(double s) {
    const __m128d grids =
        _mm_sub_pd(_mm_mul_pd(_mm_set1_pd(s), _mm_set_pd(-1.0, 1.0)),
                   _mm_set_pd(TubeAmp::kPullGridOffset, TubeAmp::kPushGridOffset));
    const __m128d plates = mPowerStages.Process(grids);
    return _mm_cvtsd_f64(_mm_sub_sd(plates, _mm_unpackhi_pd(plates, plates))) *
           (1.0 / TubeAmp::kPowerPlateOffset);
  }

  TubeStageKernel mHighGainStage;
  TubeStagePairKernel mPreAmpStages;
  TubeStagePairKernel mPowerStages;
  ToneStack mTone;
  OnePoleFilter mPresence;
  InputFilter& mInputFilter;
  const bool mHighGainOn;
  const bool mToneStackOn;
  const double mMaster;
  Handoff mStage1Out;
  Handoff mAfterPreAmp;
  Handoff mAfterPresence;
};
