#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "Vst3TestKit.h"
#include "platform/framework/ProcessingLimits.h"
#include "platform/vst3/Text.h"

using namespace vst3test;
using namespace Steinberg;
namespace SpeakerArr = Steinberg::Vst::SpeakerArr;

namespace {

constexpr ParamID kBypass = IPlugVST3::kBypassParamId;
constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// What the test plug-in makes of the inputs it gets.
double Expected(int outChannel, double in0, double in1) {
  return outChannel == 0 ? in0 + 10.0 * in1 : 2.0 * in1;
}

class IPlugVST3ProcessTest : public ::testing::Test {
 protected:
  void SetUp() override {
    mPlug = new Vst3TestPlug;
    ASSERT_EQ(mPlug->initialize(nullptr), kResultOk);
  }
  void TearDown() override {
    mPlug->terminate();
    EXPECT_EQ(mPlug->release(), 0u);
    EXPECT_EQ(Vst3TestPlug::sAlive, 0);
  }
  void UseFreshPlug() {
    TearDown();
    SetUp();
  }

  void UseLayout(Vst::SpeakerArrangement arrangement) {
    ASSERT_EQ(mPlug->setBusArrangements(&arrangement, 1, &arrangement, 1), kResultTrue);
  }

  tresult SetUpProcessing(double sampleRate, int32 maxFrames) {
    Vst::ProcessSetup setup{Vst::kRealtime, Vst::kSample64, maxFrames, sampleRate};
    return mPlug->setupProcessing(setup);
  }

  // A block of 100 frames reaches the plug-in in slices of at most
  // sliceFrames and comes out as the plug-in made it.
  void ExpectProcessedInSlicesOf(int sliceFrames, const char* name) {
    constexpr int kFrames = 100;
    Block block(2, 2, kFrames, true);
    mPlug->mLargestBlock = 0;
    ASSERT_EQ(mPlug->process(block.mData), kResultOk) << name;
    EXPECT_EQ(mPlug->mLargestBlock, std::min(sliceFrames, kFrames)) << name;
    for (int c = 0; c < 2; ++c) {
      for (int i = 0; i < kFrames; ++i) {
        ASSERT_EQ(block.Out(c, i), Expected(c, block.In(0, i), block.In(1, i)))
            << name << " channel " << c << " sample " << i;
      }
    }
  }

  Vst3TestPlug* mPlug = nullptr;
};

}  // namespace

// Host buffers of either sample size, mono or stereo, separate or in place:
// the plug-in always gets two double inputs and the host gets the outputs its
// bus has room for. A mono bus feeds both inputs, so that a mono track drives
// the plug-in as hard as the same signal on both channels of a stereo one; a
// stereo bus whose second channel the host left unconnected hands over
// silence in its place.
TEST_F(IPlugVST3ProcessTest, RoutesAndConvertsTheHostBuffers) {
  struct Row {
    const char* name;
    bool wide;
    int channels;
    bool inPlace;
    bool secondUnconnected;
  };
  const Row rows[] = {
      {"64-bit stereo", true, 2, false, false},
      {"32-bit stereo", false, 2, false, false},
      {"64-bit mono", true, 1, false, false},
      {"32-bit mono", false, 1, false, false},
      {"64-bit in place", true, 2, true, false},
      {"32-bit in place", false, 2, true, false},
      {"64-bit mono in place", true, 1, true, false},
      {"64-bit stereo, second unconnected", true, 2, false, true},
      {"32-bit stereo, second unconnected", false, 2, false, true},
  };
  constexpr int kFrames = 37;
  for (const Row& row : rows) {
    UseLayout(row.channels == 1 ? SpeakerArr::kMono : SpeakerArr::kStereo);
    ASSERT_EQ(PrepareToProcess(mPlug, row.wide ? Vst::kSample64 : Vst::kSample32, 64), kResultOk);
    Block block(row.channels, row.channels, kFrames, row.wide);
    if (row.inPlace) block.MakeInPlace();
    if (row.secondUnconnected) block.DisconnectIn(1);
    ASSERT_EQ(mPlug->process(block.mData), kResultOk) << row.name;
    for (int c = 0; c < row.channels; ++c) {
      for (int i = 0; i < kFrames; ++i) {
        const double in0 = Block::InputSample(0, i);
        const double in1 = row.channels == 1     ? in0
                           : row.secondUnconnected ? 0.0
                                                   : Block::InputSample(1, i);
        const double tolerance = row.wide ? 0.0 : 1e-5;
        ASSERT_NEAR(block.Out(c, i), Expected(c, in0, in1), tolerance)
            << row.name << " channel " << c << " sample " << i;
      }
    }
    EXPECT_EQ(block.mData.outputs[0].silenceFlags, 0u) << row.name;
    mPlug->setActive(0);
  }
}

// Rates the plug-in's chain cannot run at and blocks beyond the limit are
// refused before anything changes, and the set-up before goes on working;
// every rate from 1 kHz to the highest that hosts' validators try is taken.
TEST_F(IPlugVST3ProcessTest, SetUpRefusesRatesAndBlocksOutsideTheLimits) {
  constexpr double kLowest = kMinSampleRate;
  constexpr double kHighest = kMaxSampleRate;
  constexpr int32 kLargest = kMaxBlockSize;
  struct Row {
    const char* name;
    double rate;
    int32 frames;
    tresult result;
  };
  const Row rows[] = {
      {"NaN", kNaN, 512, kInvalidArgument},
      {"+inf", kInf, 512, kInvalidArgument},
      {"-inf", -kInf, 512, kInvalidArgument},
      {"0 Hz", 0.0, 512, kInvalidArgument},
      {"negative rate", -44100.0, 512, kInvalidArgument},
      {"1 Hz", 1.0, 512, kInvalidArgument},
      {"999.9 Hz", 999.9, 512, kInvalidArgument},
      {"just below the lowest", std::nextafter(kLowest, 0.0), 512, kInvalidArgument},
      {"just above the highest", std::nextafter(kHighest, kInf), 512, kInvalidArgument},
      {"3 GHz", 3e9, 512, kInvalidArgument},
      {"no frames", 44100.0, 0, kInvalidArgument},
      {"negative frames", 44100.0, -512, kInvalidArgument},
      {"just above the largest block", 44100.0, kLargest + 1, kInvalidArgument},
      {"largest int32 block", 44100.0, std::numeric_limits<int32>::max(), kInvalidArgument},
      {"lowest", kLowest, 1, kResultOk},
      {"1 kHz", 1000.0, 512, kResultOk},
      {"validators' lowest", 1234.5678, 512, kResultOk},
      {"8 kHz", 8000.0, 512, kResultOk},
      {"44.1 kHz", 44100.0, 512, kResultOk},
      {"192 kHz", 192000.0, 4096, kResultOk},
      {"validators' highest", 1234567.8, 64, kResultOk},
      {"highest", kHighest, 128, kResultOk},
      {"largest block", 48000.0, kLargest, kResultOk},
  };
  ASSERT_EQ(PrepareToProcess(mPlug, Vst::kSample64, 32, 48000.0), kResultOk);
  double goodRate = 48000.0;
  int goodFrames = 32;
  for (const Row& row : rows) {
    const int resets = mPlug->mResets;
    ASSERT_EQ(SetUpProcessing(row.rate, row.frames), row.result) << row.name;
    if (row.result == kResultOk) {
      goodRate = row.rate;
      goodFrames = row.frames;
    }
    EXPECT_EQ(mPlug->mResets, resets + (row.result == kResultOk ? 1 : 0)) << row.name;
    EXPECT_EQ(mPlug->GetSampleRate(), goodRate) << row.name;
    EXPECT_EQ(mPlug->GetBlockSize(), goodFrames) << row.name;
    ExpectProcessedInSlicesOf(goodFrames, row.name);
  }
}

// Memory may run out in the plug-in's own Reset as well as in the wrapper.
// The host hears kOutOfMemory and the plug-in is reset back to the set-up
// before, which goes on working; should that Reset fail too, or without a
// set-up before, blocks are silent. A later set-up works either way.
TEST_F(IPlugVST3ProcessTest, RunningOutOfMemoryInASetUpKeepsTheOneBefore) {
  struct Row {
    const char* name;
    bool setUpBefore;
    int failingResets;
    bool processes;
  };
  const Row rows[] = {
      {"reset back", true, 1, true},
      {"reset back fails too", true, 2, false},
      {"first set-up", false, 1, false},
  };
  for (const Row& row : rows) {
    UseFreshPlug();
    if (row.setUpBefore) {
      ASSERT_EQ(PrepareToProcess(mPlug, Vst::kSample64, 64, 48000.0), kResultOk) << row.name;
    }
    mPlug->setActive(1);
    mPlug->mFailingResets = row.failingResets;
    EXPECT_EQ(SetUpProcessing(96000.0, 2048), kOutOfMemory) << row.name;
    EXPECT_EQ(mPlug->GetSampleRate(), row.setUpBefore ? 48000.0 : IPlugBase::kDefaultSampleRate)
        << row.name;
    EXPECT_EQ(mPlug->GetBlockSize(), row.setUpBefore ? 64 : IPlugBase::kDefaultBlockSize)
        << row.name;
    if (row.processes) {
      EXPECT_EQ(mPlug->mResetRate, 48000.0) << row.name;
      EXPECT_EQ(mPlug->mResetBlock, 64) << row.name;
      ExpectProcessedInSlicesOf(64, row.name);
    } else {
      Block block(2, 2, 16, true);
      const int calls = mPlug->mProcessCalls;
      ASSERT_EQ(mPlug->process(block.mData), kResultOk) << row.name;
      EXPECT_EQ(mPlug->mProcessCalls, calls) << row.name;
      for (int i = 0; i < 16; ++i) ASSERT_EQ(block.Out(0, i), 0.0) << row.name;
    }
    ASSERT_EQ(SetUpProcessing(96000.0, 2048), kResultOk) << row.name;
    ExpectProcessedInSlicesOf(2048, row.name);
  }
}

// The plug-in's buffers hold setupProcessing's block size; a host that
// sends more is served in slices rather than overrun.
TEST_F(IPlugVST3ProcessTest, BlockLongerThanAnnouncedIsProcessedInSlices) {
  ASSERT_EQ(PrepareToProcess(mPlug, Vst::kSample64, 16), kResultOk);
  Block block(2, 2, 40, true);
  ASSERT_EQ(mPlug->process(block.mData), kResultOk);
  EXPECT_EQ(mPlug->mProcessCalls, 3);
  EXPECT_EQ(mPlug->mLargestBlock, 16);
  for (int i = 0; i < 40; ++i) {
    ASSERT_DOUBLE_EQ(block.Out(0, i), Expected(0, Block::InputSample(0, i), Block::InputSample(1, i)))
        << i;
  }
}

// A NaN or an infinity from the host would stay in the plug-in's filters for
// good; it reaches the plug-in as 0. Every finite sample, however extreme,
// reaches it as it was.
TEST_F(IPlugVST3ProcessTest, NonFiniteInputReachesThePlugInAsZero) {
  struct Row {
    const char* name;
    bool wide;
    int channel;
    double value;
    double seen;
  };
  const Row rows[] = {
      {"64-bit NaN", true, 0, kNaN, 0.0},
      {"64-bit +inf", true, 1, kInf, 0.0},
      {"64-bit -inf", true, 0, -kInf, 0.0},
      {"32-bit NaN", false, 1, -kNaN, 0.0},
      {"32-bit +inf", false, 0, kInf, 0.0},
      {"32-bit -inf", false, 1, -kInf, 0.0},
      {"64-bit largest", true, 0, DBL_MAX, DBL_MAX},
      {"64-bit smallest", true, 1, -DBL_TRUE_MIN, -DBL_TRUE_MIN},
      {"32-bit largest", false, 0, -FLT_MAX, -FLT_MAX},
  };
  constexpr int kFrames = 8;
  constexpr int kBad = 3;
  for (const Row& row : rows) {
    ASSERT_EQ(PrepareToProcess(mPlug, row.wide ? Vst::kSample64 : Vst::kSample32, 64), kResultOk);
    Block block(2, 2, kFrames, row.wide);
    block.SetIn(row.channel, kBad, row.value);
    ASSERT_EQ(mPlug->process(block.mData), kResultOk) << row.name;
    for (int i = 0; i < kFrames; ++i) {
      double in[2] = {block.In(0, i), block.In(1, i)};
      if (i == kBad) in[row.channel] = row.seen;
      for (int c = 0; c < 2; ++c) {
        const double expected = Expected(c, in[0], in[1]);
        ASSERT_EQ(block.Out(c, i), row.wide ? expected : static_cast<float>(expected))
            << row.name << " channel " << c << " sample " << i;
      }
    }
    mPlug->setActive(0);
  }
}

// Every operation on a subnormal costs hosts and the plug-ins after this one
// dearly, and a double that is normal may still be too small for a float. In
// a 32-bit block whatever would be subnormal leaves as 0, processed or
// bypassed; the smallest normal floats leave as they are.
TEST_F(IPlugVST3ProcessTest, ThirtyTwoBitOutputHoldsNoSubnormal) {
  const double values[] = {1e-39,   -1e-40, FLT_TRUE_MIN, -0.5 * FLT_MIN, FLT_MIN * (1 - 1e-6),
                           FLT_MIN, -FLT_MIN, 1e-30,      0.0,            -0.25};
  constexpr int kFrames = static_cast<int>(sizeof values / sizeof values[0]);
  ASSERT_EQ(PrepareToProcess(mPlug, Vst::kSample32, 64), kResultOk);
  for (bool bypassed : {false, true}) {
    ParamChanges bypass;
    bypass.Add(kBypass, {{0, bypassed ? 1.0 : 0.0}});
    Block block(2, 2, kFrames, false);
    block.mData.inputParameterChanges = &bypass;
    for (int i = 0; i < kFrames; ++i) {
      block.SetIn(0, i, values[i]);
      block.SetIn(1, i, 0.0);
    }
    ASSERT_EQ(mPlug->process(block.mData), kResultOk);
    for (int i = 0; i < kFrames; ++i) {
      const auto out = static_cast<float>(block.Out(0, i));
      EXPECT_NE(std::fpclassify(out), FP_SUBNORMAL) << values[i] << (bypassed ? " bypassed" : "");
      const auto in = static_cast<float>(values[i]);
      EXPECT_EQ(out, std::fabs(in) < FLT_MIN ? 0.0f : in) << values[i];
    }
  }
}

TEST_F(IPlugVST3ProcessTest, BlocksBeforeSetupAreSilent) {
  Block block(2, 2, 8, false);
  ASSERT_EQ(mPlug->process(block.mData), kResultOk);
  EXPECT_EQ(mPlug->mProcessCalls, 0);
  for (int c = 0; c < 2; ++c) {
    for (int i = 0; i < 8; ++i) EXPECT_EQ(block.Out(c, i), 0.0);
  }
  EXPECT_EQ(block.mData.outputs[0].silenceFlags, 3u);
}

// The last point of a queue holds for the whole block, and the plug-in and
// the editor have it before the block is processed.
TEST_F(IPlugVST3ProcessTest, LastQueuedValueHoldsForTheBlock) {
  ASSERT_EQ(PrepareToProcess(mPlug, Vst::kSample64, 64), kResultOk);
  ParamChanges changes;
  changes.Add(kLevel, {{0, 0.1}, {10, 0.3}, {20, 0.9}})
      .Add(kTube, {})
      .Add(4242, {{0, 1.0}})
      .Add(kSwitch, {{5, 0.8}});
  Block block(2, 2, 32, true);
  block.mData.inputParameterChanges = &changes;
  ASSERT_EQ(mPlug->process(block.mData), kResultOk);
  EXPECT_DOUBLE_EQ(mPlug->mLevelWhileProcessing, 9.0);
  // Switch already held the value sent, and the empty queue carries nothing.
  EXPECT_EQ(mPlug->mChanges, std::vector<int>{kLevel});
  EXPECT_DOUBLE_EQ(mPlug->Graphics()->GetControl(mPlug->mLevelControl)->GetValue(), 0.9);
  EXPECT_DOUBLE_EQ(mPlug->GetParam(kTube)->Value(), 1.0);
}

// A flush: no samples, no buses, only parameter changes to apply.
TEST_F(IPlugVST3ProcessTest, ZeroSampleFlushAppliesChanges) {
  ASSERT_EQ(PrepareToProcess(mPlug, Vst::kSample32, 64), kResultOk);
  ParamChanges changes;
  changes.Add(kSwitch, {{0, 0.0}}).Add(kBypass, {{0, 1.0}});
  Vst::ProcessData flush{};
  flush.symbolicSampleSize = Vst::kSample32;
  flush.inputParameterChanges = &changes;
  ASSERT_EQ(mPlug->process(flush), kResultOk);
  EXPECT_DOUBLE_EQ(mPlug->GetParam(kSwitch)->Value(), 0.0);
  EXPECT_TRUE(mPlug->IsBypassed());
  EXPECT_EQ(mPlug->mProcessCalls, 0);

  // Buses present but empty, and a bus without channel pointers.
  Block block(2, 2, 8, false);
  block.mData.outputs[0].numChannels = 0;
  EXPECT_EQ(mPlug->process(block.mData), kResultOk);
  block.mData.outputs[0].numChannels = 2;
  block.mData.outputs[0].channelBuffers32 = nullptr;
  block.mData.inputs[0].channelBuffers32 = nullptr;
  EXPECT_EQ(mPlug->process(block.mData), kResultOk);
}

// Bypassed, the outputs carry the inputs and the plug-in is not called.
TEST_F(IPlugVST3ProcessTest, BypassCopiesInputToOutput) {
  ASSERT_EQ(PrepareToProcess(mPlug, Vst::kSample32, 64), kResultOk);
  ParamChanges on;
  on.Add(kBypass, {{0, 1.0}});
  Block block(2, 2, 24, false);
  block.mData.inputParameterChanges = &on;
  ASSERT_EQ(mPlug->process(block.mData), kResultOk);
  EXPECT_EQ(mPlug->mProcessCalls, 0);
  for (int c = 0; c < 2; ++c) {
    for (int i = 0; i < 24; ++i) {
      ASSERT_FLOAT_EQ(static_cast<float>(block.Out(c, i)),
                      static_cast<float>(Block::InputSample(c, i)));
    }
  }
  ParamChanges off;
  off.Add(kBypass, {{3, 0.0}});
  block.mData.inputParameterChanges = &off;
  ASSERT_EQ(mPlug->process(block.mData), kResultOk);
  EXPECT_EQ(mPlug->mProcessCalls, 1);
  EXPECT_FALSE(mPlug->IsBypassed());
}

TEST_F(IPlugVST3ProcessTest, ProcessHoldsThePlugInMutex) {
  ASSERT_EQ(PrepareToProcess(mPlug, Vst::kSample64, 64), kResultOk);
  mPlug->mCheckLock = true;
  Block block(2, 2, 8, true);
  ASSERT_EQ(mPlug->process(block.mData), kResultOk);
  EXPECT_EQ(mPlug->mProcessCalls, 1);
  EXPECT_FALSE(mPlug->mLockWasFree);
}

// "1-1 2-2": a pair the plug-in has is taken as asked; anything else is
// refused with the nearest pair put in its place.
TEST_F(IPlugVST3ProcessTest, NegotiatesTheBusArrangement) {
  constexpr Vst::SpeakerArrangement kLeft = SpeakerArr::kSpeakerL;
  constexpr Vst::SpeakerArrangement k51 = 0x3F;
  struct Row {
    const char* name;
    std::vector<Vst::SpeakerArrangement> ins, outs;
    tresult result;
    Vst::SpeakerArrangement in, out;
  };
  const Row rows[] = {
      {"stereo", {SpeakerArr::kStereo}, {SpeakerArr::kStereo}, kResultTrue,
       SpeakerArr::kStereo, SpeakerArr::kStereo},
      {"mono", {SpeakerArr::kMono}, {SpeakerArr::kMono}, kResultTrue, SpeakerArr::kMono,
       SpeakerArr::kMono},
      // Some hosts spell one channel as the left speaker alone.
      {"left only", {kLeft}, {kLeft}, kResultTrue, kLeft, kLeft},
      {"mono to stereo", {SpeakerArr::kMono}, {SpeakerArr::kStereo}, kResultFalse,
       SpeakerArr::kStereo, SpeakerArr::kStereo},
      {"stereo to mono", {SpeakerArr::kStereo}, {SpeakerArr::kMono}, kResultFalse,
       SpeakerArr::kMono, SpeakerArr::kMono},
      {"5.1", {k51}, {k51}, kResultFalse, SpeakerArr::kStereo, SpeakerArr::kStereo},
      {"no input", {}, {SpeakerArr::kMono}, kResultFalse, SpeakerArr::kMono, SpeakerArr::kMono},
  };
  for (const Row& row : rows) {
    std::vector<Vst::SpeakerArrangement> ins = row.ins, outs = row.outs;
    EXPECT_EQ(mPlug->setBusArrangements(ins.data(), static_cast<int32>(ins.size()), outs.data(),
                                        static_cast<int32>(outs.size())),
              row.result)
        << row.name;
    Vst::SpeakerArrangement in = 0, out = 0;
    ASSERT_EQ(mPlug->getBusArrangement(Vst::kInput, 0, in), kResultTrue);
    ASSERT_EQ(mPlug->getBusArrangement(Vst::kOutput, 0, out), kResultTrue);
    EXPECT_EQ(in, row.in) << row.name;
    EXPECT_EQ(out, row.out) << row.name;
    Vst::BusInfo bus{};
    ASSERT_EQ(mPlug->getBusInfo(Vst::kAudio, Vst::kOutput, 0, bus), kResultOk);
    EXPECT_EQ(bus.channelCount, SpeakerArr::ChannelCount(row.out)) << row.name;
  }
  Vst::SpeakerArrangement two[2] = {SpeakerArr::kStereo, SpeakerArr::kStereo};
  EXPECT_EQ(mPlug->setBusArrangements(two, 2, two, 2), kResultFalse);
  EXPECT_EQ(mPlug->setBusArrangements(two, -1, two, 1), kInvalidArgument);
}

TEST_F(IPlugVST3ProcessTest, HasOneMainAudioBusEachWay) {
  struct Row {
    Vst::MediaType type;
    Vst::BusDirection dir;
    int32 count;
    const char* name;
  };
  const Row rows[] = {
      {Vst::kAudio, Vst::kInput, 1, "Input"},
      {Vst::kAudio, Vst::kOutput, 1, "Output"},
      {Vst::kEvent, Vst::kInput, 0, nullptr},
      {Vst::kEvent, Vst::kOutput, 0, nullptr},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(mPlug->getBusCount(row.type, row.dir), row.count);
    Vst::BusInfo bus{};
    const tresult result = mPlug->getBusInfo(row.type, row.dir, 0, bus);
    EXPECT_EQ(mPlug->activateBus(row.type, row.dir, 0, 1), result);
    if (row.count == 0) {
      EXPECT_EQ(result, kInvalidArgument);
      continue;
    }
    ASSERT_EQ(result, kResultOk);
    EXPECT_EQ(bus.mediaType, row.type);
    EXPECT_EQ(bus.direction, row.dir);
    EXPECT_EQ(bus.channelCount, 2);
    EXPECT_EQ(Utf16ToUtf8(bus.name, Vst::kString128Units), row.name);
    EXPECT_EQ(bus.busType, Vst::kMain);
    EXPECT_EQ(bus.flags, Vst::BusInfo::kDefaultActive);
    EXPECT_EQ(mPlug->activateBus(row.type, row.dir, 0, 0), kResultOk);
  }
  Vst::BusInfo bus{};
  EXPECT_EQ(mPlug->getBusInfo(Vst::kAudio, Vst::kInput, 1, bus), kInvalidArgument);
}
