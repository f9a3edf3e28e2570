#include "dsp/TubeStage.h"

void TubeStage::SetCathodeCutoff(double cutoffHz) {
  if (cutoffHz <= 0.0) {
    mCathodeBypassed = true;
    return;
  }
  mCathodeBypassed = false;
  mCathodeFilter.SetupLowPass(cutoffHz, mSampleRate);
}

void TubeStage::SetCouplingCutoff(double cutoffHz) {
  mCouplingCutoff = static_cast<std::int32_t>(cutoffHz);
  mCouplingFilter.SetupHighPass(cutoffHz, mSampleRate);
  mCouplingOff = cutoffHz <= 0.0;
}

void TubeStage::SetSampleRate(int rate) {
  mSampleRate = rate;
  mGridFilter.SetupLowPass(mGridCutoff, mSampleRate);
  mCouplingFilter.SetupHighPass(mCouplingCutoff, mSampleRate);
}
