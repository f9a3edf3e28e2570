// Blocks of every shape a host may send, and what comes out of them.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <vector>

#include "tests/conformance/kit/PlugTest.h"
#include "tests/conformance/kit/SampleChecks.h"

using namespace Steinberg;
using vst3host::ProcessBuffers;

namespace {

constexpr int kMaxBlock = 8192;

class ProcessTest : public PlugTest {
 protected:
  // The output of frames frames of noise cut into blocks of the sizes
  // sizes gives, round and round.
  std::vector<std::vector<double>> Render(const std::vector<int>& sizes, long frames,
                                          bool inPlace = false) {
    auto plug = MakeInstance();
    vst3host::ProcessConfig config;
    config.maxBlockSize = kMaxBlock;
    plug->Setup(config);
    plug->Activate();
    ProcessBuffers buffers(config.channels, kMaxBlock, false, inPlace);
    TestSignal noise(Signal::kNoise);
    std::vector<std::vector<double>> out(2);
    size_t next = 0;
    for (long done = 0; done < frames;) {
      const int block =
          static_cast<int>(std::min<long>(sizes[next++ % sizes.size()], frames - done));
      noise.Fill(buffers, block);
      EXPECT_EQ(kResultOk, buffers.Process(plug->Processor(), block));
      for (int c = 0; c < 2; ++c) {
        for (int i = 0; i < block; ++i) out[static_cast<size_t>(c)].push_back(buffers.Output(c, i));
      }
      done += block;
    }
    return out;
  }
};

TEST_F(ProcessTest, AFlushWithoutBuffersAppliesItsChanges) {
  Start();
  auto buffers = MakeBuffers();
  SendInBlock(*buffers, kGainId, 0.8);
  SendInBlock(*buffers, kBypassId, 1.0);
  EXPECT_EQ(kResultOk, buffers->Flush(Processor()));
  EXPECT_DOUBLE_EQ(0.8, Normalized(kGainId));
  EXPECT_DOUBLE_EQ(1.0, Normalized(kBypassId));
}

TEST_F(ProcessTest, BusesWithoutChannelsOrPointersAreServedSafely) {
  Start();
  Vst::AudioBusBuffers input{};
  Vst::AudioBusBuffers output{};
  Vst::ProcessData data{};
  data.numSamples = 64;
  data.numInputs = 1;
  data.numOutputs = 1;
  data.inputs = &input;
  data.outputs = &output;
  EXPECT_EQ(kResultOk, Processor()->process(data)) << "no channels";
  float* none[2] = {nullptr, nullptr};
  input.numChannels = output.numChannels = 2;
  input.channelBuffers32 = output.channelBuffers32 = none;
  EXPECT_EQ(kResultOk, Processor()->process(data)) << "null channel pointers";
  data.numInputs = 0;
  data.inputs = nullptr;
  data.numOutputs = 0;
  data.outputs = nullptr;
  EXPECT_EQ(kResultOk, Processor()->process(data)) << "no buses";
}

TEST_F(ProcessTest, OutputDoesNotDependOnHowBlocksAreCut) {
  constexpr long kFrames = 20000;
  const auto reference = Render({512}, kFrames);
  const std::vector<std::vector<int>> partitions = {
      {1}, {333}, {1000}, {kMaxBlock}, {7, 4096, 1, 1999, 64, 8192, 300}};
  for (const std::vector<int>& sizes : partitions) {
    const auto out = Render(sizes, kFrames);
    for (int c = 0; c < 2; ++c) {
      for (long i = 0; i < kFrames; ++i) {
        ASSERT_NEAR(reference[c][i], out[c][i], 1e-6)
            << "blocks of " << sizes[0] << "..., channel " << c << ", frame " << i;
      }
    }
  }
}

TEST_F(ProcessTest, InPlaceBuffersGiveTheSameOutput) {
  constexpr long kFrames = 6000;
  const auto separate = Render({1024}, kFrames);
  const auto inPlace = Render({1024}, kFrames, true);
  EXPECT_EQ(separate, inPlace);
}

struct SignalCase {
  int preset;
  bool doublePrecision;
};

void PrintTo(const SignalCase& c, std::ostream* os) {
  *os << "preset " << c.preset << ", " << (c.doublePrecision ? "64" : "32") << "-bit";
}

class PresetSignalTest : public PlugTest, public ::testing::WithParamInterface<SignalCase> {};

TEST_P(PresetSignalTest, OutputIsCleanAndTheSameOnBothChannels) {
  const SignalCase& param = GetParam();
  Start(44100.0, 512, 2, param.doublePrecision);
  auto buffers = MakeBuffers();
  SendInBlock(*buffers, kPresetId, param.preset / 12.0);
  ASSERT_EQ(kResultOk, buffers->Flush(Processor()));
  for (Signal signal : {Signal::kNoise, Signal::kSilence, Signal::kDc, Signal::kSquare}) {
    TestSignal input(signal);
    for (int block = 0; block < 20; ++block) {
      input.Fill(*buffers, 512);
      // The two inputs differ; the plug-in runs their sum through one
      // chain, which both outputs carry.
      ASSERT_EQ(kResultOk, buffers->Process(Processor(), 512));
      for (int i = 0; i < 512; ++i) {
        ASSERT_TRUE(IsCleanOutput(*buffers, 0, i) && IsCleanOutput(*buffers, 1, i))
            << SignalName(signal) << " block " << block << " frame " << i << ": "
            << buffers->Output(0, i) << ", " << buffers->Output(1, i);
        ASSERT_EQ(buffers->Output(0, i), buffers->Output(1, i))
            << SignalName(signal) << " block " << block << " frame " << i;
      }
    }
  }
}

std::vector<SignalCase> AllPresetsBothWidths() {
  std::vector<SignalCase> cases;
  for (int preset = 0; preset < kPresets; ++preset) {
    cases.push_back({preset, false});
    cases.push_back({preset, true});
  }
  return cases;
}

INSTANTIATE_TEST_SUITE_P(Presets, PresetSignalTest, ::testing::ValuesIn(AllPresetsBothWidths()),
                         [](const ::testing::TestParamInfo<SignalCase>& info) {
                           return "Preset" + std::to_string(info.param.preset) +
                                  (info.param.doublePrecision ? "Double" : "Float");
                         });

class SilenceTest : public PlugTest, public ::testing::WithParamInterface<int> {};

TEST_P(SilenceTest, TwentySecondsOfSilenceEndInSilence) {
  Start(44100.0, 1024, 1);
  auto buffers = MakeBuffers();
  SendInBlock(*buffers, kPresetId, GetParam() / 12.0);
  TestSignal noise(Signal::kNoise);
  Run(*buffers, noise, 44100);
  TestSignal silence(Signal::kSilence);
  Run(*buffers, silence, 20 * 44100);
  double peak = 0.0;
  for (int i = 0; i < 1024; ++i) {
    ASSERT_TRUE(IsCleanOutput(*buffers, 0, i)) << buffers->Output(0, i);
    peak = std::max(peak, std::fabs(buffers->Output(0, i)));
  }
  EXPECT_LT(peak, 1e-5) << "about -100 dBFS";
}

// The quietest, the loudest and the default voicing.
INSTANTIATE_TEST_SUITE_P(Presets, SilenceTest, ::testing::Values(0, 1, 7, 11));

}  // namespace
