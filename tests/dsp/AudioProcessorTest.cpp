#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "dsp/AudioProcessor.h"
#include "platform/filters/ChebyIILowPass.h"
#include "tests/dsp/AllocationCounter.h"
#include "tests/platform/filters/WithinRounding.h"

namespace {

// A stage whose processing is easy to follow: a one-pole smoother, so that
// the output depends on the state carried from block to block, or, when
// writesIndex is set, the working-rate index of every sample plus one.
class ProbeStage : public AudioProcessor {
 public:
  // Checks the oversampling base class AudioProcessor through ProbeStage, which records the size
  // of each working block it is handed. Expected outputs are rebuilt by hand with
  // ResamplingFilter: the input is held factor times and low-passed, then run through the stage,
  // low-passed again, and every factor-th frame is kept. Scratch sizing is checked through
  // AllocationCount and through the ReserveScratch calls the probe records.
  void ProcessSamples(double* samples, int frames) override {
    framesSeen.push_back(frames);
    for (int i = 0; i < frames; ++i) {
      if (writesIndex) {
        samples[i] = i + 1.0;
      } else {
        // This computes y = 0.5·y + x. From rest, inputs 1 and 1 give 1 and then 1.5, so each
        // output depends on all earlier samples, including those of earlier blocks.
        state = 0.5 * state + samples[i];
        samples[i] = state;
      }
    }
  }
  void Prepare() override { ++prepareCalls; }
  int Factor() const { return mOversampling; }

  std::vector<int> framesSeen;
  std::vector<int> reserved;
  int prepareCalls = 0;
  bool writesIndex = false;
  double state = 0.0;

 protected:
  // Records each working-frame count the base class reserves, in call order.
  void ReserveScratch(int workingFrames) override { reserved.push_back(workingFrames); }
};

std::vector<double> Ramp(int length) {
  std::vector<double> samples(length);
  for (int i = 0; i < length; ++i) {
    // The values are deliberately uneven: i = 8 gives 0.08 - 0.3 = -0.22.
    samples[i] = 0.01 * i - 0.3 * (i % 7);
  }
  return samples;
}

// The resampling filter the stage designs for 44100 Hz at `factor`.
Dsp::ChebyIILowPass ResamplingFilter(int factor) {
  Dsp::ChebyIILowPass filter;
  // The cut-off works out to 0.5 / factor of the working rate, which is the base-rate Nyquist. At
  // factor 4 it is 0.125, and the base rate itself cancels.
  filter.Setup(6, 1.0, 44100 * 0.5 / (44100 * factor), 9.0);
  return filter;
}

TEST(AudioProcessorTest, FactorBelowOneBecomesOneAndStillPrepares) {
  for (int factor : {0, -3}) {
    ProbeStage stage;
    stage.SetOversampling(factor);
    EXPECT_EQ(stage.Factor(), 1) << factor;
    EXPECT_EQ(stage.prepareCalls, 1) << factor;
  }
}

TEST(AudioProcessorTest, StageRunsAtWorkingRate) {
  struct Case {
    int factor;
    int frames;
    int workingFrames;
  };
  // Working frames are frames × factor: 3 frames at factor 7 arrive as one 21-frame call.
  for (const Case& c : {Case{1, 5, 5}, Case{4, 1, 4}, Case{7, 3, 21}, Case{8, 32, 256}}) {
    ProbeStage stage;
    stage.SetOversampling(c.factor);
    std::vector<double> block(c.frames, 0.25);
    stage.Process(block.data(), c.frames);
    EXPECT_EQ(stage.framesSeen, std::vector<int>{c.workingFrames}) << c.factor;
  }
}

// Output frame k is frame k * factor of the decimation-filtered stage output.
TEST(AudioProcessorTest, DecimationKeepsFirstFrameOfEachGroup) {
  ProbeStage stage;
  // Writing indices makes the stage output 1..21 whatever the upsampled input was, so only the
  // decimation filter shapes the result.
  stage.writesIndex = true;
  stage.SetOversampling(7);
  std::vector<double> block(3, 0.0);
  stage.Process(block.data(), 3);

  std::vector<double> expected(21);
  for (int i = 0; i < 21; ++i) {
    expected[i] = i + 1.0;
  }
  Dsp::ChebyIILowPass down = ResamplingFilter(7);
  down.Process(21, expected.data());
  ExpectWithinRounding(block, {expected[0], expected[7], expected[14]});
}

TEST(AudioProcessorTest, UpsamplingHoldsEachFrameThenFilters) {
  ProbeStage stage;
  stage.SetOversampling(4);
  const std::vector<double> in = {1.0, -0.5, 0.25};
  std::vector<double> out(12);
  stage.Upsample(in.data(), out.data(), 3);

  std::vector<double> expected;
  for (double sample : in) {
    expected.insert(expected.end(), 4, sample);
  }
  Dsp::ChebyIILowPass up = ResamplingFilter(4);
  up.Process(12, expected.data());
  ExpectWithinRounding(out, expected);
}

TEST(AudioProcessorTest, MixAtBaseRate) {
  const std::vector<double> input = Ramp(16);
  for (double mix : {0.0, 1.0, 0.3}) {
    ProbeStage stage;
    stage.SetOversampling(1);
    stage.SetMix(mix);
    std::vector<double> block = input;
    stage.Process(block.data(), 16);

    ProbeStage wetOnly;
    std::vector<double> wet = input;
    // A fresh probe at the base rate gives the wet signal alone, starting from the same zero
    // state.
    wetOnly.ProcessSamples(wet.data(), 16);
    for (int i = 0; i < 16; ++i) {
      // The check is exact because at factor 1 the mix involves no resampling, only wet·mix +
      // dry·(1−mix).
      EXPECT_EQ(block[i], wet[i] * mix + input[i] * (1.0 - mix)) << mix << " " << i;
    }
  }
}

TEST(AudioProcessorTest, MixZeroWhenOversampledIsTheResampledInput) {
  ProbeStage stage;
  stage.SetOversampling(4);
  stage.SetMix(0.0);
  const std::vector<double> input = Ramp(8);
  std::vector<double> block = input;
  stage.Process(block.data(), 8);

  std::vector<double> expected;
  for (double sample : input) {
    expected.insert(expected.end(), 4, sample);
  }
  Dsp::ChebyIILowPass up = ResamplingFilter(4);
  Dsp::ChebyIILowPass down = ResamplingFilter(4);
  up.Process(32, expected.data());
  down.Process(32, expected.data());
  for (int k = 0; k < 8; ++k) {
    EXPECT_NEAR(block[k], expected[4 * k], 1e-12) << k;
  }
  // The dry path also passes through both resamplers, so a mix of zero still changes the input.
  EXPECT_NE(block, input);
}

TEST(AudioProcessorTest, AnySplitIntoBlocksGivesTheSameOutput) {
  const std::vector<double> input = Ramp(90);
  for (int factor : {1, 4, 7}) {
    ProbeStage whole;
    whole.SetOversampling(factor);
    std::vector<double> expected = input;
    whole.Process(expected.data(), 90);

    ProbeStage split;
    split.SetOversampling(factor);
    std::vector<double> output = input;
    int start = 0;
    // The lengths add up as 1 + 2 + 13 + 31 + 3 + 40 = 90 and are uneven, so blocks of one frame
    // and odd sizes are both covered.
    for (int length : {1, 2, 13, 31, 3, 40}) {
      split.Process(output.data() + start, length);
      start += length;
    }
    ASSERT_EQ(start, 90);
    EXPECT_EQ(output, expected) << factor;
  }
}

TEST(AudioProcessorTest, ResetClearsTheResamplersButNotTheStage) {
  ProbeStage stage;
  stage.SetOversampling(4);
  std::vector<double> first = Ramp(8);
  stage.Process(first.data(), 8);
  // Reset leaves the stage's own state alone, so the test zeroes it by hand. The second run must
  // then match the first, and prepareCalls staying at 1 shows that Reset does not call Prepare.
  stage.state = 0.0;
  stage.Reset();
  std::vector<double> again = Ramp(8);
  stage.Process(again.data(), 8);
  EXPECT_EQ(again, first);
  EXPECT_EQ(stage.prepareCalls, 1);
}

TEST(AudioProcessorTest, NewRateReachesTheResamplersAtResetAndTheStageAtSetOversampling) {
  ProbeStage stage;
  stage.SetOversampling(2);
  stage.SetSampleRate(48000);
  stage.Reset();
  EXPECT_EQ(stage.prepareCalls, 1);
  // The cut-off sits at half the base rate whatever the rate: the design at
  // 48 kHz is the same normalised filter as at 44.1 kHz.
  std::vector<double> atNewRate = Ramp(8);
  stage.Process(atNewRate.data(), 8);

  ProbeStage reference;
  reference.SetOversampling(2);
  std::vector<double> atOldRate = Ramp(8);
  reference.Process(atOldRate.data(), 8);
  EXPECT_EQ(atNewRate, atOldRate);
}

TEST(AudioProcessorTest, FactorOneLeavesTheResamplersUndesignedAndHarmless) {
  ProbeStage stage;
  stage.SetOversampling(1);
  // A Reset at factor 1 must leave nothing behind that spoils a later switch to 2; the output has
  // to equal that of a fresh factor-2 stage.
  stage.Reset();
  stage.SetOversampling(2);
  std::vector<double> block = Ramp(8);
  stage.Process(block.data(), 8);

  ProbeStage reference;
  reference.SetOversampling(2);
  std::vector<double> expected = Ramp(8);
  reference.Process(expected.data(), 8);
  EXPECT_EQ(block, expected);
}

TEST(AudioProcessorTest, ScratchIsSizedOutsideProcess) {
  ProbeStage stage;
  stage.SetOversampling(8);
  stage.SetMaxBlockSize(64);
  // Reserving framesSeen ahead keeps the probe's own push_back from counting as an allocation.
  stage.framesSeen.reserve(8);
  std::vector<double> block(64, 0.5);

  // SetMaxBlockSize(64) at factor 8 must already cover 512 working frames, so neither block may
  // allocate.
  const long before = AllocationCount();
  stage.Process(block.data(), 64);
  stage.Process(block.data(), 17);
  EXPECT_EQ(AllocationCount() - before, 0);

  stage.SetOversampling(1);
  // The count starts after SetOversampling, which may allocate; only Process must not.
  const long atFactorOne = AllocationCount();
  stage.Process(block.data(), 64);
  EXPECT_EQ(AllocationCount() - atFactorOne, 0);
}

TEST(AudioProcessorTest, LargerBlockGrowsScratchOnce) {
  ProbeStage stage;
  stage.SetOversampling(4);
  stage.SetMaxBlockSize(16);
  stage.framesSeen.reserve(8);
  std::vector<double> block(100, 0.5);

  long before = AllocationCount();
  stage.Process(block.data(), 100);
  // The 100-frame block exceeds the announced 16, so it grows scratch once; the later blocks of
  // 100 and 60 reuse it.
  EXPECT_GT(AllocationCount() - before, 0);
  before = AllocationCount();
  stage.Process(block.data(), 100);
  stage.Process(block.data(), 60);
  EXPECT_EQ(AllocationCount() - before, 0);
}

TEST(AudioProcessorTest, StagesAreToldTheLargestWorkingBlock) {
  ProbeStage stage;
  stage.SetMaxBlockSize(64);
  stage.SetOversampling(4);
  stage.SetChannels(1);
  std::vector<double> block(100, 0.5);
  stage.Process(block.data(), 100);
  // There is one entry per sizing. It is 64 at factor 1, then 256 once the factor is 4, 256 again
  // for the channel count, and 400 when a 100-frame block exceeds 64.
  EXPECT_EQ(stage.reserved, (std::vector<int>{64, 256, 256, 400}));
}

}  // namespace
