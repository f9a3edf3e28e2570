#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "dsp/DenormalGuard.h"
#include "dsp/TubeAmp.h"
#include "dsp/TubeAmpPipeline.h"

namespace {

constexpr int kRate = 44100;
constexpr double kPi = 3.141592653589793;

struct AmpSettings {
  const char* name;
  int factor = 8;
  bool highGain = true;
  int toneStackType = 0;  // 4 is "None"
  int inputFilterType = 0;
  int highGainCurve = 0;
  int preAmpCurve = 1;
  int powerCurve = 19;
  double gain = 0.5;
  double master = 0.5;
};

// The plug-in's reset at 44.1 kHz followed by the given parameters.
void Configure(TubeAmp& amp, const AmpSettings& s) {
  amp.SetSampleRate(kRate);
  amp.Reset();
  amp.SetChannels(1);
  amp.mPreAmp.mGain = s.gain;
  amp.mPreAmp.mInputFilter->SetGain(s.gain);
  amp.mPreAmp.mHighGainOn = s.highGain;
  amp.SetPreAmpTube(0, s.highGainCurve);
  amp.mPreAmp.mStages[0].mBias = 2.148689;
  amp.SetPreAmpTube(1, s.preAmpCurve);
  amp.SetPreAmpTube(2, s.preAmpCurve);
  amp.mPreAmp.mStages[1].mBias = amp.mPreAmp.mStages[2].mBias = 1.205537;
  amp.mToneStackOn = s.toneStackType != 4;
  if (amp.mToneStackOn) {
    amp.SetToneStackType(s.toneStackType);
  }
  amp.SetPresence(0.5);
  amp.mMaster = s.master;
  amp.SetPowerTube(s.powerCurve);
  amp.SetOversampling(s.factor);
  amp.SetSampleRate(kRate);
  amp.Reset();
  amp.SetChannels(1);
  amp.mPreAmp.SetInputFilterType(s.inputFilterType);
}

// A decaying plucked note at the working rate.
std::vector<double> Pluck(int length, double amplitude, int workingRate) {
  std::vector<double> signal(length);
  for (int n = 0; n < length; ++n) {
    const double t = static_cast<double>(n) / workingRate;
    signal[n] = amplitude * std::exp(-4.0 * t) *
                (std::sin(2.0 * kPi * 110.0 * t) + 0.4 * std::sin(2.0 * kPi * 330.0 * t));
  }
  return signal;
}

std::vector<double> StepByStep(TubeAmp& amp, std::vector<double> samples) {
  for (double& sample : samples) {
    sample = amp.ProcessSample(sample);
  }
  return samples;
}

double LargestDifference(const std::vector<double>& a, const std::vector<double>& b) {
  double largest = 0.0;
  for (size_t n = 0; n < a.size(); ++n) {
    largest = std::max(largest, std::abs(a[n] - b[n]));
  }
  return largest;
}

const AmpSettings kSettings[] = {
    {"defaults"},
    {"high gain off", 8, false},
    {"tone stack none", 8, true, 4},
    {"type V, Fender filter", 8, true, 3, 1},
    {"Marshall filter, EL34", 8, true, 1, 2, 6, 7, 15},
    {"Mesa filter, 12AT7", 7, true, 2, 3, 4, 5, 13, 0.9},
    {"factor 4, clean", 4, false, 0, 0, 0, 1, 21, 0.1, 1.0},
};

// ProcessSamples runs a reassociated, interleaved form of the chain; it must
// agree with the chain run one sample at a time through the stages' own
// ProcessSample, block after block.
TEST(TubeAmpTest, BlockProcessingAgreesWithTheChainStepByStep) {
  for (const AmpSettings& s : kSettings) {
    SCOPED_TRACE(s.name);
    TubeAmp fast;
    TubeAmp reference;
    Configure(fast, s);
    Configure(reference, s);
    const std::vector<double> signal = Pluck(3 * 4096, 0.8, kRate * s.factor);
    for (int start = 0; start < 3 * 4096; start += 4096) {
      std::vector<double> block(signal.begin() + start, signal.begin() + start + 4096);
      const std::vector<double> expected = StepByStep(reference, block);
      fast.ProcessSamples(block.data(), 4096);
      EXPECT_LT(LargestDifference(block, expected), 1e-9);
    }
    // The states carry the rounding differences amplified by the gain of
    // the stages before them: 1e-10 of their size.
    for (int i = 0; i < 2; ++i) {
      EXPECT_NEAR(fast.mPowerStages[i].mLastOutput, reference.mPowerStages[i].mLastOutput, 1e-7);
      EXPECT_NEAR(fast.mPowerStages[i].mCouplingFilter.y1,
                  reference.mPowerStages[i].mCouplingFilter.y1, 1e-7);
    }
    EXPECT_NEAR(fast.mPreAmp.mStages[2].mLastOutput, reference.mPreAmp.mStages[2].mLastOutput,
                1e-7);
    EXPECT_NEAR(fast.mToneStack.mZ1, reference.mToneStack.mZ1, 1e-7);
    EXPECT_NEAR(fast.mPresenceFilter.y1, reference.mPresenceFilter.y1, 1e-9);
  }
}

// The amplifier picks a build of its block loop for the processor at hand;
// this test's own copy of the loop is built for the baseline instruction set,
// without fused multiply-adds. The two agree within rounding.
TEST(TubeAmpTest, BaselineBuildOfTheBlockLoopAgrees) {
  for (const AmpSettings& s : kSettings) {
    SCOPED_TRACE(s.name);
    TubeAmp dispatched;
    TubeAmp baseline;
    Configure(dispatched, s);
    Configure(baseline, s);
    std::vector<double> expected = Pluck(4096, 0.8, kRate * s.factor);
    std::vector<double> block = expected;
    dispatched.ProcessSamples(expected.data(), 4096);
    ASSERT_TRUE(TubeAmpPipeline<>::Fits(baseline));
    TubeAmpPipeline<SeparateMultiplyAdd>::Process(baseline, block.data(), 4096);
    EXPECT_LT(LargestDifference(block, expected), 1e-9);
  }
}

TEST(TubeAmpTest, StagesOutsideTheFastFormRunStepByStep) {
  TubeAmp amp;
  TubeAmp reference;
  for (TubeAmp* a : {&amp, &reference}) {
    Configure(*a, kSettings[0]);
    a->mPowerStages[1].SetCouplingCutoff(0.0);
    a->mPreAmp.mStages[1].SetCathodeCutoff(0.0);
  }
  std::vector<double> block = Pluck(1000, 0.5, kRate * 8);
  const std::vector<double> expected = StepByStep(reference, block);
  amp.ProcessSamples(block.data(), 1000);
  EXPECT_EQ(block, expected);
}

TEST(TubeAmpTest, AnySplitIntoBlocksGivesTheSameOutput) {
  for (const AmpSettings& s : kSettings) {
    SCOPED_TRACE(s.name);
    TubeAmp whole;
    TubeAmp split;
    Configure(whole, s);
    Configure(split, s);
    const std::vector<double> signal = Pluck(2000, 0.8, kRate * s.factor);
    std::vector<double> expected = signal;
    whole.ProcessSamples(expected.data(), 2000);

    std::vector<double> output = signal;
    int start = 0;
    for (int length : {1, 2, 3, 4, 31, 32, 33, 64, 65, 500, 1265}) {
      split.ProcessSamples(output.data() + start, length);
      start += length;
    }
    ASSERT_EQ(start, 2000);
    EXPECT_EQ(output, expected);
  }
}

TEST(TubeAmpTest, PresenceCornerFollowsTheKnob) {
  TubeAmp amp;
  EXPECT_EQ(amp.mPresenceFreq, 20000.0);
  amp.SetOversampling(8);
  struct Case {
    double x;
    double hz;
  };
  for (const Case& c : {Case{1.0, 720.0}, Case{0.0, 20720.0}, Case{0.5, 10720.0}}) {
    amp.SetPresence(c.x);
    EXPECT_EQ(amp.mPresenceFreq, c.hz);
    OnePoleFilter expected;
    expected.SetupHighPass(c.hz, 8 * kRate);
    EXPECT_EQ(amp.mPresenceFilter.a1, expected.a1) << c.x;
  }
}

// "None" takes the tone stack out: the same as a stack that passes its input
// unchanged. The stack's state stays as it was.
TEST(TubeAmpTest, ToneStackNonePassesThePreAmplifierStraightOn) {
  TubeAmp off;
  TubeAmp transparent;
  Configure(off, kSettings[0]);
  Configure(transparent, kSettings[0]);
  off.mToneStack.mZ1 = 0.125;
  off.mToneStackOn = false;
  ToneStack& stack = transparent.mToneStack;
  stack.mB0 = 1.0;
  stack.mB1 = stack.mB2 = stack.mB3 = stack.mA1 = stack.mA2 = stack.mA3 = 0.0;

  std::vector<double> block = Pluck(3000, 0.5, kRate * 8);
  std::vector<double> expected = block;
  off.ProcessSamples(block.data(), 3000);
  transparent.ProcessSamples(expected.data(), 3000);
  EXPECT_EQ(block, expected);
  EXPECT_EQ(off.mToneStack.mZ1, 0.125);
}

TEST(TubeAmpTest, PrepareSetsUpThePowerStage) {
  TubeAmp amp;
  amp.SetPowerTube(15);
  amp.SetOversampling(8);
  OnePoleFilter cathode;
  cathode.SetupLowPass(338.0, 8 * kRate);
  OnePoleFilter grid;
  grid.SetupLowPass(kTubeCurves[15]->cutoffHz, 8 * kRate);
  for (const TubeStage& stage : amp.mPowerStages) {
    EXPECT_EQ(stage.mCurveIndex, 15);
    EXPECT_EQ(stage.mPlateResistance, 3400.0);
    EXPECT_EQ(stage.mCathodeResistance, 1.0);
    EXPECT_EQ(stage.mBias, 0.0);
    EXPECT_EQ(stage.mPlateOffset, 468.0);
    EXPECT_EQ(stage.mCouplingCutoff, 10);
    EXPECT_EQ(stage.mCathodeFilter.a1, cathode.a1);
    EXPECT_EQ(stage.mGridFilter.a1, grid.a1);
  }
  EXPECT_EQ(amp.mToneStack.mBilinearConstant, 2.0 * 8 * kRate);
}

void ProcessInBlocks(TubeAmp& amp, std::vector<double>& signal) {
  for (size_t start = 0; start < signal.size(); start += 512) {
    const int frames = static_cast<int>(std::min<size_t>(512, signal.size() - start));
    amp.Process(signal.data() + start, frames);
  }
}

// After the input stops, every filter settles and the output falls to silence,
// with no denormal on the way. Where each feedback loop comes to rest is a
// matter of rounding: on a fixed point the output reaches exactly zero, on a
// one-ulp cycle it rests some 270 dB below full scale.
TEST(TubeAmpTest, SilenceDecaysToSilence) {
  constexpr double kSilence = 1e-12;  // -240 dBFS
  for (double master : {0.5, 0.0}) {
    SCOPED_TRACE(master);
    DenormalGuard denormalGuard;
    AmpSettings settings = kSettings[0];
    settings.master = master;
    TubeAmp amp;
    Configure(amp, settings);
    amp.SetMaxBlockSize(512);
    std::vector<double> signal(16 * kRate, 0.0);
    for (int n = 0; n < 4410; ++n) {
      signal[n] = 0.5 * std::sin(2.0 * kPi * 220.0 * n / kRate);
    }
    ProcessInBlocks(amp, signal);
    EXPECT_TRUE(std::none_of(signal.begin(), signal.end(),
                             [](double x) { return std::fpclassify(x) == FP_SUBNORMAL; }));
    EXPECT_TRUE(std::all_of(signal.end() - kRate, signal.end(),
                            [](double x) { return std::abs(x) < kSilence; }));
    for (const TubeStage& stage : amp.mPowerStages) {
      EXPECT_LT(std::abs(stage.mCouplingFilter.y1), kSilence);
    }
  }
}

TEST(TubeAmpTest, FullScaleSineStaysFiniteAndBounded) {
  DenormalGuard denormalGuard;
  AmpSettings settings = kSettings[0];
  settings.gain = 1.0;
  settings.master = 1.0;
  TubeAmp amp;
  Configure(amp, settings);
  std::vector<double> signal(kRate);
  for (size_t n = 0; n < signal.size(); ++n) {
    signal[n] = std::sin(2.0 * kPi * 82.41 * n / kRate);
  }
  ProcessInBlocks(amp, signal);
  double peak = 0.0;
  for (double sample : signal) {
    ASSERT_TRUE(std::isfinite(sample));
    peak = std::max(peak, std::abs(sample));
  }
  EXPECT_GT(peak, 0.1);
  EXPECT_LT(peak, 4.0);
}

}  // namespace
