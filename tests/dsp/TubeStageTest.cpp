#include <gtest/gtest.h>

#include <cmath>

#include "dsp/TubeStage.h"

namespace {

constexpr int kRate = 44100;
constexpr int kCurve = 1;

// A pre-amplifier stage after the input filter, with a few samples of history.
TubeStage MakeStage() {
  TubeStage stage;
  stage.mCurveIndex = kCurve;
  stage.mCathodeResistance = 820.0;
  stage.mBias = 1.2;
  stage.mPlateOffset = 348.0;
  stage.SetCathodeCutoff(86.0);
  stage.SetCouplingCutoff(30.0);
  stage.mGridCutoff = kTubeCurves[kCurve]->cutoffHz;
  stage.SetSampleRate(kRate);
  for (int n = 0; n < 64; ++n) {
    stage.ProcessSample(std::sin(0.1 * n));
  }
  return stage;
}

void ExpectSameCoefficients(const OnePoleFilter& actual, const OnePoleFilter& expected) {
  EXPECT_EQ(actual.b0, expected.b0);
  EXPECT_EQ(actual.b1, expected.b1);
  EXPECT_EQ(actual.a1, expected.a1);
}

OnePoleFilter HighPass(double cutoffHz, double rate) {
  OnePoleFilter filter;
  filter.SetupHighPass(cutoffHz, rate);
  return filter;
}

OnePoleFilter LowPass(double cutoffHz, double rate) {
  OnePoleFilter filter;
  filter.SetupLowPass(cutoffHz, rate);
  return filter;
}

// With the cathode bypassed the curve sees the grid voltage less the bias;
// with the feedback on it also sees the cathode filter's output.
TEST(TubeStageTest, CathodeBypassKeepsCoefficientsAndDropsFeedback) {
  for (bool bypassed : {true, false}) {
    TubeStage stage = MakeStage();
    const OnePoleFilter cathodeBefore = stage.mCathodeFilter;
    stage.SetCathodeCutoff(0.0);
    if (!bypassed) {
      stage.SetCathodeCutoff(86.0);
    }
    EXPECT_EQ(stage.mCathodeBypassed, bypassed);
    ExpectSameCoefficients(stage.mCathodeFilter, cathodeBefore);

    OnePoleFilter grid = stage.mGridFilter;
    OnePoleFilter cathode = stage.mCathodeFilter;
    const double x = 0.7;
    const double g = grid.ProcessSample(x + 1e-23);
    const double c = cathode.ProcessSample(820.0 / 100000.0 * stage.mLastOutput + 1e-23);
    const double curveInput = bypassed ? g - 1.2 : g + c - 1.2;
    const double expected = LookupTubeCurve(kCurve, curveInput) + 100000.0 / 820.0 * 1.2 - 348.0;

    stage.ProcessSample(x);
    EXPECT_EQ(stage.mLastOutput, expected) << bypassed;
    EXPECT_EQ(stage.mCathodeFilter.y1, cathode.y1) << "the filter runs while bypassed";
  }
}

TEST(TubeStageTest, CouplingCutoffZeroSkipsTheHighPass) {
  TubeStage stage = MakeStage();
  stage.SetCouplingCutoff(0.0);
  EXPECT_TRUE(stage.mCouplingOff);
  const OnePoleFilter couplingBefore = stage.mCouplingFilter;
  const double raw = stage.ProcessSample(0.3);
  EXPECT_EQ(raw, stage.mLastOutput);
  EXPECT_EQ(stage.mCouplingFilter.x1, couplingBefore.x1);
  EXPECT_EQ(stage.mCouplingFilter.y1, couplingBefore.y1);

  stage.SetCouplingCutoff(30.0);
  EXPECT_FALSE(stage.mCouplingOff);
  OnePoleFilter coupling = stage.mCouplingFilter;
  const double filtered = stage.ProcessSample(0.3);
  EXPECT_EQ(filtered, coupling.ProcessSample(stage.mLastOutput + 1e-23));
}

TEST(TubeStageTest, CouplingCornerIsExactUntilTheNextRateChange) {
  TubeStage stage = MakeStage();
  stage.SetCouplingCutoff(30.7);
  EXPECT_EQ(stage.mCouplingCutoff, 30);
  ExpectSameCoefficients(stage.mCouplingFilter, HighPass(30.7, kRate));
  stage.SetSampleRate(2 * kRate);
  ExpectSameCoefficients(stage.mCouplingFilter, HighPass(30.0, 2 * kRate));
}

TEST(TubeStageTest, RateChangeMovesGridAndCouplingButNotCathode) {
  TubeStage stage = MakeStage();
  stage.SetSampleRate(2 * kRate);
  ExpectSameCoefficients(stage.mCathodeFilter, LowPass(86.0, kRate));
  ExpectSameCoefficients(stage.mGridFilter, LowPass(stage.mGridCutoff, 2 * kRate));
  ExpectSameCoefficients(stage.mCouplingFilter, HighPass(30.0, 2 * kRate));
}

TEST(TubeStageTest, SilenceSettlesAtTheOperatingPointAndTheOutputDecays) {
  TubeStage stage = MakeStage();
  double first = 0.0;
  double last = 0.0;
  for (int n = 0; n < 4 * kRate; ++n) {
    last = stage.ProcessSample(0.0);
    if (n == 0) {
      first = last;
    }
  }
  const double operatingPoint = stage.mLastOutput;
  EXPECT_GT(std::abs(operatingPoint), 1.0);
  for (int n = 0; n < 100; ++n) {
    stage.ProcessSample(0.0);
    EXPECT_NEAR(stage.mLastOutput, operatingPoint, 1e-12);
  }
  EXPECT_LT(std::abs(last), 1e-6 * std::abs(first) + 1e-9);
}

}  // namespace
