/*
 * Tests PreAmp: the order in which a sample passes its tube stages and input filter, the component
 * values each stage is built with, and when a new sample rate reaches the input filter. Configure
 * mimics the amplifier's reset and then feeds 50 samples, so the stages hold some history. The
 * tests copy those stages and the filter and run the copies by hand, then demand outputs that are
 * bit for bit the same.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "dsp/InputFilterAxebench.h"
#include "dsp/PreAmp.h"

namespace {

constexpr int kRate = 352800;

// A pre-amplifier as the amplifier's reset leaves it, with some history.
void Configure(PreAmp& preAmp) {
  preAmp.SetSampleRate(kRate);
  for (int i = 0; i < PreAmp::kNumStages; ++i) {
    TubeStage& stage = preAmp.mStages[i];
    // Stage 0 gets curve 0 and stages 1 and 2 get curve 1, and each grid low-pass is set to its
    // own curve's cutoff at kRate.
    stage.mCurveIndex = i == 0 ? 0 : 1;
    stage.mGridCutoff = kTubeCurves[stage.mCurveIndex]->cutoffHz;
    stage.mGridFilter.SetupLowPass(stage.mGridCutoff, kRate);
  }
  preAmp.mGain = 0.7;
  preAmp.mInputFilter->SetGain(0.7);
  for (int n = 0; n < 50; ++n) {
    preAmp.ProcessSample(std::sin(0.01 * n));
  }
}

// The chain by hand: stage 0 only with high gain on, then the input filter,
// stages 1 and 2, and half the level with high gain on.
TEST(PreAmpTest, HighGainRunsStageZeroAndHalvesTheOutput) {
  for (bool highGain : {false, true}) {
    PreAmp preAmp;
    Configure(preAmp);
    preAmp.mHighGainOn = highGain;
    // The copies are taken after Configure so they start from the same history. EXPECT_EQ then
    // requires the same arithmetic in the same order, not just close results.
    TubeStage stages[3] = {preAmp.mStages[0], preAmp.mStages[1], preAmp.mStages[2]};
    InputFilterAxebench filter = static_cast<const InputFilterAxebench&>(*preAmp.mInputFilter);

    for (double x : {0.2, -0.4, 0.9}) {
      double s = highGain ? stages[0].ProcessSample(x) : x;
      filter.ProcessSample(&s);
      s = stages[2].ProcessSample(stages[1].ProcessSample(s));
      // With high gain on, the output is half the hand-run chain: a chain value of 0.6 must come
      // back as 0.3.
      EXPECT_EQ(preAmp.ProcessSample(x), highGain ? 0.5 * s : s) << highGain;
    }
    EXPECT_EQ(preAmp.mStages[0].mLastOutput, stages[0].mLastOutput)
        << "stage 0 must not run with high gain off";
  }
}

TEST(PreAmpTest, StagesAreBuiltFromTheirComponentValues) {
  struct Expected {
    double cathodeResistance, bias, plateOffset;
  };
  const Expected expected[] = {{2700.0, 2.2, 334.0}, {820.0, 3.3, 334.0}, {820.0, 1.2, 348.0}};
  PreAmp preAmp;
  preAmp.SetSampleRate(kRate);
  OnePoleFilter cathode;
  cathode.SetupLowPass(86.0, 44100.0);
  OnePoleFilter coupling;
  coupling.SetupHighPass(30.0, kRate);
  for (int i = 0; i < PreAmp::kNumStages; ++i) {
    SCOPED_TRACE(i);
    const TubeStage& stage = preAmp.mStages[i];
    EXPECT_EQ(stage.mPlateResistance, 100000.0);
    EXPECT_EQ(stage.mCathodeResistance, expected[i].cathodeResistance);
    EXPECT_EQ(stage.mBias, expected[i].bias);
    EXPECT_EQ(stage.mPlateOffset, expected[i].plateOffset);
    // The cathode corner was set at 44100 Hz and stays there.
    EXPECT_EQ(stage.mCathodeFilter.a1, cathode.a1);
    EXPECT_EQ(stage.mCouplingFilter.a1, coupling.a1);
  }
}

TEST(PreAmpTest, FirstFilterPassesSilenceUntilItGetsAGain) {
  PreAmp preAmp;
  double sample = 0.8;
  preAmp.mInputFilter->ProcessSample(&sample);
  EXPECT_EQ(sample, 0.0);
}

TEST(PreAmpTest, NewRateReachesTheInputFilterAtItsNextGain) {
  PreAmp preAmp;
  Configure(preAmp);
  const auto& filter = static_cast<const InputFilterAxebench&>(*preAmp.mInputFilter);
  const double a1AtOldRate = filter.mFilter.a1;
  preAmp.SetSampleRate(kRate / 2);
  EXPECT_EQ(filter.mSampleRate, kRate / 2);
  // SetSampleRate only stores the rate and leaves the coefficients alone. The next SetGain
  // rebuilds the high-pass from mFreq at the stored rate.
  EXPECT_EQ(filter.mFilter.a1, a1AtOldRate);
  preAmp.mInputFilter->SetGain(preAmp.mGain);
  OnePoleFilter expected;
  expected.SetupHighPass(filter.mFreq, kRate / 2);
  EXPECT_EQ(filter.mFilter.a1, expected.a1);
}

}  // namespace
