/*
 * Checks how blocks of samples pass through the plug-in and how a reset sets each stage's
 * oversampling. StereoBlock from PlugTestKit feeds both inputs and collects both outputs.
 * StagePeek reads a stage's oversampling factor and rate.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "PlugTestKit.h"
#include "platform/framework/editor/IGraphics.h"
#include "plugin/IOscilloscopeControl.h"

namespace {

// With the three sections off, only the input and output gains act on the mono sum.
void SwitchStagesOff(BrivoxAxebench& plug) {
  for (int section : {kAmpSimulation, kCabinetEmulation, kMicEmulation}) {
    plug.GetParam(section)->Set(0.0);
  }
}

int ScopeBars(BrivoxAxebench& plug) {
  auto* pScope = dynamic_cast<IOscilloscopeControl*>(plug.GetGUI()->GetControl(plug.mScopeIdx));
  double values[IOscilloscopeControl::kHistorySize];
  // Returns how many windows the scope has completed.
  return pScope->Snapshot(values);
}

}  // namespace

TEST(BlockProcessing, WithEveryStageOffBothOutputsCarryTheMonoSumTimesBothGains) {
  struct Case {
    double inputDb, outputDb, left, right;
  };
  const Case cases[] = {
      {0.0, 0.0, 0.25, 0.75},
      {-30.0, 15.0, 0.5, -0.1},
      {6.0, -12.0, 0.3, 0.0},  // one connected input: half of it
      {15.0, -30.0, -1.0, -1.0},
  };
  // One plug-in serves every case, with the gains changed between blocks.
  auto plug = ResetPlug();
  SwitchStagesOff(*plug);
  for (const Case& c : cases) {
    plug->GetParam(kInput)->Set(c.inputDb);
    plug->GetParam(kOutput)->Set(c.outputDb);
    StereoBlock block(64, c.left, c.right);
    block.Run(*plug);
    // Second case: (0.5 - 0.1) / 2 = 0.2, and -30 + 15 = -15 dB gives 0.1778, so 0.0356.
    const double expected =
        (c.left + c.right) / 2 * std::pow(10.0, c.inputDb / 20) * std::pow(10.0, c.outputDb / 20);
    for (int i = 0; i < 64; ++i) {
      ASSERT_NEAR(block.outLeft[i], expected, 1e-12) << c.inputDb << " dB in, sample " << i;
      ASSERT_EQ(block.outRight[i], block.outLeft[i]);
    }
  }
}

TEST(BlockProcessing, TheWholeChainGivesTheSameFiniteSignalOnBothOutputs) {
  auto plug = ResetPlug();
  StereoBlock block(2048);
  // Different sines on each side, so a left-only or right-only path would show up.
  for (int i = 0; i < 2048; ++i) {
    block.inLeft[i] = 0.3 * std::sin(i * 0.05);
    block.inRight[i] = 0.2 * std::sin(i * 0.031);
  }
  block.Run(*plug);
  double energy = 0.0;
  for (int i = 0; i < 2048; ++i) {
    ASSERT_TRUE(std::isfinite(block.outLeft[i]));
    ASSERT_EQ(block.outRight[i], block.outLeft[i]);
    energy += block.outLeft[i] * block.outLeft[i];
  }
  // Positive energy rules out an all-silent output.
  EXPECT_GT(energy, 0.0);
}

TEST(BlockProcessing, ABlockLargerThanAnnouncedGivesWhatSmallBlocksGive) {
  constexpr int kFrames = 1000;
  constexpr int kSlice = 50;
  StereoBlock whole(kFrames);
  for (int i = 0; i < kFrames; ++i) {
    whole.inLeft[i] = whole.inRight[i] = 0.4 * std::sin(i * 0.07);
  }
  // Both plug-ins announce 64 frames; one then gets 1000 frames at once, the other 50 at a time.
  auto bigBlocks = ResetPlug(44100.0, 64);
  auto smallBlocks = ResetPlug(44100.0, 64);
  whole.Run(*bigBlocks);
  for (int start = 0; start < kFrames; start += kSlice) {
    StereoBlock slice(kSlice);
    std::copy_n(whole.inLeft.begin() + start, kSlice, slice.inLeft.begin());
    std::copy_n(whole.inRight.begin() + start, kSlice, slice.inRight.begin());
    slice.Run(*smallBlocks);
    for (int i = 0; i < kSlice; ++i) {
      ASSERT_NEAR(slice.outLeft[i], whole.outLeft[start + i], 1e-12) << start + i;
    }
  }
}

TEST(BlockProcessing, NoFramesTouchesNeitherOutputsNorScopeNorControls) {
  auto plug = ResetPlug();
  IGraphics* pGraphics = plug->GetGUI();
  // The first pass draws everything; the second clears the extra redraws
  // the first values asked for.
  pGraphics->Draw();
  pGraphics->Draw();
  ASSERT_FALSE(pGraphics->IsDirty());

  for (int frames : {0, -1}) {
    StereoBlock block(8, 0.5, 0.5);
    // Outputs pre-filled with 7.0 reveal any write.
    block.outLeft.assign(8, 7.0);
    block.outRight.assign(8, 7.0);
    block.Run(*plug, frames);
    EXPECT_EQ(block.outLeft, std::vector<double>(8, 7.0));
    EXPECT_EQ(block.outRight, std::vector<double>(8, 7.0));
  }
  EXPECT_FALSE(pGraphics->IsDirty());

  // 512 samples fill a window; had the empty blocks fed the scope, the
  // 513th would not yet close it.
  StereoBlock block(513, 0.5, 0.5);
  block.Run(*plug);
  EXPECT_EQ(ScopeBars(*plug), 1);
  EXPECT_TRUE(pGraphics->IsDirty());
}

TEST(Reset, OversamplesOnlyTheAmplifierByTheMultipleNearestTheWorkingRate) {
  struct Case {
    double rate;
    int highQualityFactor, standardFactor;
  };
  // The factors are 352800 / rate rounded (high quality) and 176400 / rate rounded (standard),
  // never below 1. For example, 48000 gives 7.35, so 7 and 3.675, so 4; 384000 gives 0.92, so 1,
  // and 0.46, which is raised to 1.
  const Case cases[] = {
      {44100, 8, 4}, {48000, 7, 4}, {88200, 4, 2}, {96000, 4, 2}, {192000, 2, 1}, {384000, 1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rate);
    auto plug = ResetPlug(c.rate);
    EXPECT_EQ(StagePeek::Factor(plug->mTubeAmp), c.highQualityFactor);
    EXPECT_EQ(StagePeek::Rate(plug->mTubeAmp), static_cast<int>(c.rate));
    // The cabinet and microphone always run at factor 1, at the full rate.
    for (const AudioProcessor* pStage : {static_cast<const AudioProcessor*>(&plug->mCabSim),
                                         static_cast<const AudioProcessor*>(&plug->mMicSim)}) {
      EXPECT_EQ(StagePeek::Factor(*pStage), 1);
      EXPECT_EQ(StagePeek::Rate(*pStage), static_cast<int>(c.rate));
    }
    plug->GetParam(kHighQuality)->Set(0.0);
    // Reset is called before the factor is read again.
    plug->Reset();
    EXPECT_EQ(StagePeek::Factor(plug->mTubeAmp), c.standardFactor);
  }
}

TEST(Reset, AFractionalRateReachesTheStagesTruncatedButSetsTheFactorExactly) {
  // 352800 / 78400.5 = 4.49997 gives 4; the truncated 78400 would give 4.5, so 5.
  auto plug = ResetPlug(78400.5);
  // The rate reaches each stage as an int, with the fraction dropped.
  EXPECT_EQ(StagePeek::Rate(plug->mTubeAmp), 78400);
  EXPECT_EQ(StagePeek::Rate(plug->mCabSim), 78400);
  EXPECT_EQ(StagePeek::Factor(plug->mTubeAmp), 4);
}
