/*
 * Checks TubeStage, which chains a grid low-pass, a tube curve lookup with cathode feedback
 * through a low-pass, and an output coupling high-pass. A stage is configured by setting fields
 * and calling the cutoff setters, then SetSampleRate designs the filters for the rate. Setting a
 * cutoff to zero raises a bypass flag but leaves the filter's coefficients in place. RestingPoint
 * predicts the silent steady state, Rest places the stage there, and MoveOperatingPoint shifts the
 * state from one resting point to another. The tests compare ProcessSample and these functions
 * against the same arithmetic redone on copies of the stage's filters.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "dsp/TubeStage.h"

namespace {

constexpr int kRate = 44100;
// Curve 1 is a pre-amp curve, the odd member of the first pair.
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
  // This field is set directly rather than through a setter. The grid filter is designed from it
  // in SetSampleRate, which therefore has to come after it.
  stage.mGridCutoff = kTubeCurves[kCurve]->cutoffHz;
  stage.SetSampleRate(kRate);
  // 64 samples of a sine leave nonzero filter state and a nonzero last output, so the later checks
  // do not start from zeros.
  for (int n = 0; n < 64; ++n) {
    stage.ProcessSample(std::sin(0.1 * n));
  }
  return stage;
}

void ExpectSameCoefficients(const OnePoleFilter& actual, const OnePoleFilter& expected) {
  // Exact equality is required because the coefficients must be left untouched or rebuilt bit for
  // bit.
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
  // In the false case, the stage is bypassed and then restored with 86 Hz, so turning feedback
  // back on is exercised too.
  for (bool bypassed : {true, false}) {
    TubeStage stage = MakeStage();
    const OnePoleFilter cathodeBefore = stage.mCathodeFilter;
    stage.SetCathodeCutoff(0.0);
    if (!bypassed) {
      stage.SetCathodeCutoff(86.0);
    }
    EXPECT_EQ(stage.mCathodeBypassed, bypassed);
    // Neither the zero cutoff nor the restored one redesigns the cathode filter.
    ExpectSameCoefficients(stage.mCathodeFilter, cathodeBefore);

    OnePoleFilter grid = stage.mGridFilter;
    OnePoleFilter cathode = stage.mCathodeFilter;
    const double x = 0.7;
    const double g = grid.ProcessSample(x + 1e-23);
    // The cathode filter is fed the last output scaled by the cathode-to-plate resistance ratio,
    // 820 / 100000. Both filters also receive 1e-23 added to their input, as ProcessSample does.
    const double c = cathode.ProcessSample(820.0 / 100000.0 * stage.mLastOutput + 1e-23);
    const double curveInput = bypassed ? g - 1.2 : g + c - 1.2;
    // The stage output is the curve value, plus the bias scaled by 100000 / 820, minus the plate
    // offset.
    const double expected = LookupTubeCurve(kCurve, curveInput) + 100000.0 / 820.0 * 1.2 - 348.0;

    stage.ProcessSample(x);
    EXPECT_EQ(stage.mLastOutput, expected) << bypassed;
    // The cathode filter keeps updating its state while bypassed, so re-enabling it carries on
    // from current history.
    EXPECT_EQ(stage.mCathodeFilter.y1, cathode.y1) << "the filter runs while bypassed";
  }
}

TEST(TubeStageTest, CouplingCutoffZeroSkipsTheHighPass) {
  TubeStage stage = MakeStage();
  stage.SetCouplingCutoff(0.0);
  EXPECT_TRUE(stage.mCouplingOff);
  const OnePoleFilter couplingBefore = stage.mCouplingFilter;
  const double raw = stage.ProcessSample(0.3);
  // With coupling off, the returned value is the raw stage output, and the coupling filter's state
  // stays frozen.
  EXPECT_EQ(raw, stage.mLastOutput);
  EXPECT_EQ(stage.mCouplingFilter.x1, couplingBefore.x1);
  EXPECT_EQ(stage.mCouplingFilter.y1, couplingBefore.y1);

  stage.SetCouplingCutoff(30.0);
  EXPECT_FALSE(stage.mCouplingOff);
  OnePoleFilter coupling = stage.mCouplingFilter;
  const double filtered = stage.ProcessSample(0.3);
  // Once re-enabled, the coupling filter resumes from its frozen state.
  EXPECT_EQ(filtered, coupling.ProcessSample(stage.mLastOutput + 1e-23));
}

TEST(TubeStageTest, CouplingCornerIsExactUntilTheNextRateChange) {
  TubeStage stage = MakeStage();
  stage.SetCouplingCutoff(30.7);
  // The stored corner is truncated to 30, while the filter is designed at the exact 30.7 Hz.
  EXPECT_EQ(stage.mCouplingCutoff, 30);
  ExpectSameCoefficients(stage.mCouplingFilter, HighPass(30.7, kRate));
  stage.SetSampleRate(2 * kRate);
  // A rate change redesigns the coupling filter from the stored integer corner, so the 0.7 Hz is
  // lost.
  ExpectSameCoefficients(stage.mCouplingFilter, HighPass(30.0, 2 * kRate));
}

TEST(TubeStageTest, RateChangeMovesGridAndCouplingButNotCathode) {
  TubeStage stage = MakeStage();
  stage.SetSampleRate(2 * kRate);
  // The cathode filter keeps its 44.1 kHz design after the rate doubles.
  ExpectSameCoefficients(stage.mCathodeFilter, LowPass(86.0, kRate));
  ExpectSameCoefficients(stage.mGridFilter, LowPass(stage.mGridCutoff, 2 * kRate));
  ExpectSameCoefficients(stage.mCouplingFilter, HighPass(30.0, 2 * kRate));
}

TEST(TubeStageTest, SilenceSettlesAtTheOperatingPointAndTheOutputDecays) {
  TubeStage stage = MakeStage();
  double first = 0.0;
  double last = 0.0;
  // Four seconds of silence let all three filters settle.
  for (int n = 0; n < 4 * kRate; ++n) {
    last = stage.ProcessSample(0.0);
    if (n == 0) {
      first = last;
    }
  }
  const double operatingPoint = stage.mLastOutput;
  // The settled raw output sits well away from zero, yet the coupling high-pass removes it.
  EXPECT_GT(std::abs(operatingPoint), 1.0);
  for (int n = 0; n < 100; ++n) {
    stage.ProcessSample(0.0);
    EXPECT_NEAR(stage.mLastOutput, operatingPoint, 1e-12);
  }
  // The filtered output must have decayed to a millionth of its first silent sample.
  EXPECT_LT(std::abs(last), 1e-6 * std::abs(first) + 1e-9);
}

// A stage as the amplifier sets it up at a working rate: one of the
// pre-amplifier's or one half of the power stage.
struct StageCase {
  const char* what;
  int curve;
  double cathodeResistance;
  double plateResistance;
  double bias;
  double plateOffset;
  // The rate at which the cathode corner is designed depends on cathodeAtWorkingRate.
  double cathodeHz;  // at 44.1 kHz for the pre-amplifier, at the working rate for the power stage
  bool cathodeAtWorkingRate;
  double couplingHz;
  double input;  // the grid's input on silence
};

const StageCase kStageCases[] = {
    {"high-gain 12AX7", 0, 2700.0, 100000.0, 2.148689, 334.0, 86.0, false, 30.0, 0.0},
    {"high-gain ECC81", 8, 2700.0, 100000.0, 3.612868, 334.0, 86.0, false, 30.0, 0.0},
    {"high-gain 12AY7", 2, 2700.0, 100000.0, 3.716055, 334.0, 86.0, false, 30.0, 0.0},
    {"pre-amp 1 ECC83", 7, 820.0, 100000.0, 1.091915, 334.0, 86.0, false, 30.0, 0.0},
    {"pre-amp 2 12AT7", 5, 820.0, 100000.0, 1.765643, 348.0, 86.0, false, 30.0, 0.0},
    {"pre-amp 2 7025", 11, 820.0, 100000.0, 1.078948, 348.0, 86.0, false, 30.0, 0.0},
    {"power push 6550", 19, 1.0, 3400.0, 0.0, 468.0, 338.0, true, 10.0, -27.01},
    {"power pull EL84", 17, 1.0, 3400.0, 0.0, 468.0, 338.0, true, 10.0, -27.0},
    {"power push KT66", 23, 1.0, 3400.0, 0.0, 468.0, 338.0, true, 10.0, -27.01},
};

// 352800 is 8 × 44100.
constexpr int kWorkingRate = 352800;

TubeStage MakeStage(const StageCase& c) {
  TubeStage stage;
  stage.mCurveIndex = c.curve;
  stage.mGridCutoff = kTubeCurves[c.curve]->cutoffHz;
  stage.mCathodeResistance = c.cathodeResistance;
  stage.mPlateResistance = c.plateResistance;
  stage.mBias = c.bias;
  stage.mPlateOffset = c.plateOffset;
  // Setting the rate field before SetCathodeCutoff chooses the rate the cathode filter is designed
  // at. SetSampleRate below leaves that design alone.
  stage.mSampleRate = c.cathodeAtWorkingRate ? kWorkingRate : kRate;
  stage.SetCathodeCutoff(c.cathodeHz);
  stage.SetCouplingCutoff(c.couplingHz);
  stage.SetSampleRate(kWorkingRate);
  return stage;
}

// Run long enough on its silent input, a stage comes to rest where
// RestingPoint says, up to the rounding of its filters' recursions.
TEST(TubeStageTest, RestingPointIsWhereTheStageSettlesOnSilence) {
  for (const StageCase& c : kStageCases) {
    SCOPED_TRACE(c.what);
    TubeStage stage = MakeStage(c);
    // The prediction is taken before any sample is processed.
    const TubeStage::OperatingPoint point = stage.RestingPoint(c.input);
    for (int n = 0; n < kWorkingRate; ++n) {
      stage.ProcessSample(c.input);
    }
    // The tolerance is relative to the output's size, with a floor at 1.
    const double tolerance = 1e-12 * std::max(std::abs(point.lastOutput), 1.0);
    EXPECT_NEAR(stage.mLastOutput, point.lastOutput, tolerance);
    EXPECT_NEAR(stage.mCathodeFilter.x1, point.cathodeX1, tolerance);
    EXPECT_NEAR(stage.mCathodeFilter.y1, point.cathodeY1, tolerance);
    EXPECT_NEAR(stage.mCouplingFilter.x1, point.couplingX1, tolerance);
    // The grid low-pass settles on the input itself, so its tolerance scales with the input.
    EXPECT_NEAR(stage.mGridFilter.y1, point.gridY1, 1e-12 * std::abs(c.input) + 1e-30);
    // A high-pass output is zero at rest.
    EXPECT_EQ(point.couplingY1, 0.0);
  }
}

// Carried over to another tube's operating point, a resting stage rests there
// exactly and stays silent; one that is playing keeps what the note adds to
// each part of its state.
TEST(TubeStageTest, MovingTheOperatingPointKeepsOnlyWhatTheSignalAdds) {
  // The first two cases are used: a high-gain 12AX7 stage moved to the ECC81 curve and bias.
  const StageCase& oldTube = kStageCases[0];
  const StageCase& newTube = kStageCases[1];
  for (bool playing : {false, true}) {
    SCOPED_TRACE(playing ? "playing" : "resting");
    TubeStage stage = MakeStage(oldTube);
    const TubeStage::OperatingPoint from = stage.RestingPoint(0.0);
    // Rest puts every part of the state exactly on the resting point, so the resting case starts
    // with zero deviation.
    stage.Rest(from);
    for (int n = 0; playing && n < 1000; ++n) {
      stage.ProcessSample(0.01 * std::sin(0.01 * n));
    }
    const TubeStage before = stage;
    stage.mCurveIndex = newTube.curve;
    stage.mBias = newTube.bias;
    const TubeStage::OperatingPoint to = stage.RestingPoint(0.0);
    // Makes sure the two resting points differ by more than 0.1, so keeping deviations is a real
    // test.
    ASSERT_GT(std::abs(to.lastOutput - from.lastOutput), 0.1);
    // Each state part should keep its offset from the old resting point, now measured from the new
    // one.
    stage.MoveOperatingPoint(from, to);

    // A resting stage must land exactly on the new point, with zero tolerance.
    const double tolerance = playing ? 1e-12 : 0.0;
    EXPECT_NEAR(stage.mLastOutput - to.lastOutput, before.mLastOutput - from.lastOutput, tolerance);
    EXPECT_NEAR(stage.mCathodeFilter.x1 - to.cathodeX1, before.mCathodeFilter.x1 - from.cathodeX1,
                tolerance);
    EXPECT_NEAR(stage.mCathodeFilter.y1 - to.cathodeY1, before.mCathodeFilter.y1 - from.cathodeY1,
                tolerance);
    EXPECT_NEAR(stage.mCouplingFilter.x1 - to.couplingX1,
                before.mCouplingFilter.x1 - from.couplingX1, tolerance);
    // The coupling output's resting value is zero in both points, so it is expected to stay
    // unchanged.
    EXPECT_EQ(stage.mCouplingFilter.y1, before.mCouplingFilter.y1);
    if (!playing) {
      double loudest = 0.0;
      for (int n = 0; n < kWorkingRate; ++n) {
        // Over one second at the working rate, no output may reach 1e-9.
        loudest = std::max(loudest, std::abs(stage.ProcessSample(0.0)));
      }
      EXPECT_LT(loudest, 1e-9);
    }
  }
}

}  // namespace
