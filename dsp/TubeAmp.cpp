#include "dsp/TubeAmp.h"

#include "dsp/TubeAmpPipeline.h"
#include "dsp/TubeCurveSegments.h"
#include "platform/filters/MultiVersion.h"

namespace {

constexpr double kPresenceTopHz = 20000.0;
constexpr double kPresenceBottomHz = 720.0;

// The power stage: a cathode of 1 ohm against a 3.4 kohm plate, so the
// feedback is 1/3400 of the output, through a 338 Hz low-pass.
constexpr double kPowerCathodeResistance = 1.0;
constexpr double kPowerPlateResistance = 3400.0;
constexpr double kPowerCouplingHz = 10.0;
constexpr double kPowerCathodeHz = 338.0;

// The pipeline's state fills every vector register it is given: built for
// the AVX-512 register file (32 registers) it spills far less than with the
// 16 of the baseline, and the VEX forms spare it register copies. The AVX2 and
// AVX-512 builds fuse the multiply-adds the loop marks; the baseline has no
// instruction for it. One build per instruction set, picked at run time.
MULTIVERSION_DEFAULT void RunPipeline(TubeAmp& amp, double* samples, int count) {
  TubeAmpPipeline<SeparateMultiplyAdd>::Process(amp, samples, count);
}

#if MULTIVERSION
__attribute__((target("arch=x86-64-v3"))) void RunPipeline(TubeAmp& amp, double* samples,
                                                           int count) {
  TubeAmpPipeline<FusedMultiplyAdd>::Process(amp, samples, count);
}

__attribute__((target("arch=x86-64-v4"))) void RunPipeline(TubeAmp& amp, double* samples,
                                                           int count) {
  TubeAmpPipeline<FusedMultiplyAdd>::Process(amp, samples, count);
}
#endif

}  // namespace

TubeAmp::TubeAmp() {
  mToneStack.SetControls(mLow, mMid, mHigh);
  // Builds the block kernels' curve tables here rather than in the first
  // block.
  TubeCurveSegments::For(0);
}

void TubeAmp::Prepare() {
  const int rate = WorkingRate();
  mPreAmp.SetSampleRate(rate);

  mToneStack.mBilinearConstant = 2.0 * rate;
  mToneStack.ClearState();
  mToneStack.SetControls(mLow, mMid, mHigh);

  for (TubeStage& stage : mPowerStages) {
    stage.SetSampleRate(rate);
  }
  for (TubeStage& stage : mPowerStages) {
    stage.mCathodeResistance = kPowerCathodeResistance;
    stage.mBias = 0.0;
    stage.mPlateOffset = kPowerPlateOffset;
    stage.mPlateResistance = kPowerPlateResistance;
    stage.SetCouplingCutoff(kPowerCouplingHz);
    stage.SetCathodeCutoff(kPowerCathodeHz);
  }

  mPresenceFilter.SetupHighPass(mPresenceFreq, rate);
}

void TubeAmp::SetPowerTube(int curveIndex) {
  for (TubeStage& stage : mPowerStages) {
    stage.mCurveIndex = curveIndex;
    stage.mGridCutoff = kTubeCurves[curveIndex]->cutoffHz;
    stage.mGridFilter.SetupLowPass(stage.mGridCutoff, stage.mSampleRate);
  }
}

void TubeAmp::SetPreAmpTube(int stageIndex, int curveIndex) {
  TubeStage& stage = mPreAmp.mStages[stageIndex];
  stage.mCurveIndex = curveIndex;
  stage.mGridCutoff = kTubeCurves[curveIndex]->cutoffHz;
  stage.mGridFilter.SetupLowPass(stage.mGridCutoff, stage.mSampleRate);
}

void TubeAmp::SetPresence(double x) {
  mPresenceFreq = (1.0 - x) * kPresenceTopHz + kPresenceBottomHz;
  mPresenceFilter.SetupHighPass(mPresenceFreq, WorkingRate());
}

void TubeAmp::SetToneStackType(int type) {
  mToneStack.mType = type;
  mToneStack.SetComponents(mToneStack.mComponents[type]);
  mToneStack.SetControls(mLow, mMid, mHigh);
}

TubeStage::OperatingPoint TubeAmp::PreAmpRest(int stage) const {
  return mPreAmp.mStages[stage].RestingPoint(0.0);
}

TubeStage::OperatingPoint TubeAmp::PowerRest(int stage) const {
  const double gridOffset = stage == 0 ? kPushGridOffset : kPullGridOffset;
  return mPowerStages[stage].RestingPoint(-gridOffset);
}

void TubeAmp::RestTubes() {
  for (int stage = 0; stage < PreAmp::kNumStages; ++stage) {
    mPreAmp.mStages[stage].Rest(PreAmpRest(stage));
  }
  for (int stage = 0; stage < kNumPowerStages; ++stage) {
    mPowerStages[stage].Rest(PowerRest(stage));
  }
}

void TubeAmp::RestHighGainStage() { BringToRest(mPreAmp.mStages[0], PreAmpRest(0)); }

// A stage switched off on silence froze where the block loop's rounding
// holds it at rest, a few units in the last place off the exact operating
// point; it is left there, or the step onto the exact point would sound
// (faintly) as the stage runs back.
bool TubeAmp::BringToRest(TubeStage& stage, const TubeStage::OperatingPoint& rest) {
  if (stage.RestsAt(rest)) {
    return false;
  }
  stage.Rest(rest);
  return true;
}

// Silence reaches the input filter and the tone stack as exact zeros (a
// coupling high-pass at rest passes nothing), and the presence filter as the
// anti-denormal offset alone. When every tube already rested, the amplifier
// was switched off on silence and those hold what silence leaves already.
void TubeAmp::RestStage() {
  bool moved = false;
  for (int stage = 0; stage < PreAmp::kNumStages; ++stage) {
    moved |= BringToRest(mPreAmp.mStages[stage], PreAmpRest(stage));
  }
  for (int stage = 0; stage < kNumPowerStages; ++stage) {
    moved |= BringToRest(mPowerStages[stage], PowerRest(stage));
  }
  if (!moved) {
    return;
  }
  mPreAmp.mInputFilter->Rest();
  mToneStack.ClearState();
  mPresenceFilter.RestHighPassOnSilence();
}

double TubeAmp::ProcessSample(double x) {
  double s = mPreAmp.ProcessSample(x);
  if (mToneStackOn) {
    s = mToneStack.ProcessSample(s);
  }
  s = mMaster * s;
  const double presence = mPresenceFilter.ProcessSample(s + kAntiDenormal);
  s = s + kPresenceBoost * presence;
  const double push = mPowerStages[0].ProcessSample(s - kPushGridOffset);
  const double pull = mPowerStages[1].ProcessSample(-s - kPullGridOffset);
  return (push - pull) / kPowerPlateOffset;
}

void TubeAmp::ProcessSamples(double* samples, int frames) {
  const int count = frames * static_cast<int>(mChannels);
  if (count <= 0) {
    return;
  }
  if (TubeAmpPipeline<>::Fits(*this)) {
    RunPipeline(*this, samples, count);
    return;
  }
  for (int i = 0; i < count; ++i) {
    samples[i] = ProcessSample(samples[i]);
  }
}
