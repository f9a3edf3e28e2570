// Blocks of every shape a host may send, and what comes out of them.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <ostream>
#include <utility>
#include <vector>

#include "tests/conformance/kit/PlugTest.h"
#include "tests/conformance/kit/SampleChecks.h"

using namespace Steinberg;
using vst3host::ProcessBuffers;

namespace {

// The largest block any render here uses: Render passes it both as the plug-in's maximum block
// size and as the buffers' capacity, and the biggest partition block equals it, so no block
// outgrows the buffers.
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
    // The third argument is the sample width (false means 32-bit, as RenderNoise's use of
    // config.doublePrecision shows) and the fourth chooses in-place buffers.
    ProcessBuffers buffers(config.channels, kMaxBlock, false, inPlace);
    TestSignal noise(Signal::kNoise);
    // Only channels 0 and 1 are collected, one vector each.
    std::vector<std::vector<double>> out(2);
    size_t next = 0;
    for (long done = 0; done < frames;) {
      // Sizes are taken in turn and wrap around, and the last block is clipped to what remains:
      // for {333} and 20000 frames, 60 full blocks cover 19980 frames and a final block of 20
      // finishes the render.
      const int block =
          static_cast<int>(std::min<long>(sizes[next++ % sizes.size()], frames - done));
      // Each render makes its own TestSignal, and the comparisons between renders rely on every
      // fresh kNoise signal giving the same sequence.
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

// Both changes go out in a flush that carries no audio, and the normalized values read back must
// show them.
TEST_F(ProcessTest, AFlushWithoutBuffersAppliesItsChanges) {
  Start();
  auto buffers = MakeBuffers();
  SendInBlock(*buffers, kGainId, 0.8);
  SendInBlock(*buffers, kBypassId, 1.0);
  EXPECT_EQ(kResultOk, buffers->Flush(Processor()));
  EXPECT_DOUBLE_EQ(0.8, Normalized(kGainId));
  EXPECT_DOUBLE_EQ(1.0, Normalized(kBypassId));
}

// Three malformed calls in turn: buses with zero channels, then two channels whose pointers are
// null, then no buses at all; each must still return kResultOk.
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
  // The null pointer array stays on the stack for as long as the following process call uses it.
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
  // Cutting into 512-frame blocks gives the reference; every other partition must match it frame
  // by frame to within 1e-6.
  const auto reference = Render({512}, kFrames);
  const std::vector<std::vector<int>> partitions = {
      {1}, {333}, {1000}, {kMaxBlock}, {7, 4096, 1, 1999, 64, 8192, 300}};
  for (const std::vector<int>& sizes : partitions) {
    const auto out = Render(sizes, kFrames);
    for (int c = 0; c < 2; ++c) {
      for (long i = 0; i < kFrames; ++i) {
        // The message names only the first size of the partition, which is enough to tell the
        // cases apart.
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
  // Exact equality, with no tolerance: sharing the buffers must not change a single sample.
  EXPECT_EQ(separate, inPlace);
}

struct SignalCase {
  int preset;
  bool doublePrecision;
};

// Lets googletest print a case readably when an assertion fails.
void PrintTo(const SignalCase& c, std::ostream* os) {
  *os << "preset " << c.preset << ", " << (c.doublePrecision ? "64" : "32") << "-bit";
}

class PresetSignalTest : public PlugTest, public ::testing::WithParamInterface<SignalCase> {};

TEST_P(PresetSignalTest, OutputIsCleanAndTheSameOnBothChannels) {
  const SignalCase& param = GetParam();
  Start(44100.0, 512, 2, param.doublePrecision);
  auto buffers = MakeBuffers();
  // The preset index is mapped onto the normalized range by dividing by 12: preset 3 becomes 0.25
  // and preset 12 becomes 1.0.
  SendInBlock(*buffers, kPresetId, param.preset / 12.0);
  ASSERT_EQ(kResultOk, buffers->Flush(Processor()));
  // The same buffers and plug-in run all four signals back to back, so each signal starts from the
  // state the previous one left.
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
        // Exact equality: both channels must carry identical samples.
        ASSERT_EQ(buffers->Output(0, i), buffers->Output(1, i))
            << SignalName(signal) << " block " << block << " frame " << i;
      }
    }
  }
}

// Each preset appears twice, once at 32-bit and once at 64-bit.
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
                           // Gives names such as "Preset3Double".
                           return "Preset" + std::to_string(info.param.preset) +
                                  (info.param.doublePrecision ? "Double" : "Float");
                         });

class SilenceTest : public PlugTest, public ::testing::WithParamInterface<int> {};

TEST_P(SilenceTest, TwentySecondsOfSilenceEndInSilence) {
  // A single channel and 1024-frame blocks.
  Start(44100.0, 1024, 1);
  auto buffers = MakeBuffers();
  SendInBlock(*buffers, kPresetId, GetParam() / 12.0);
  TestSignal noise(Signal::kNoise);
  // One second of noise excites the chain, then twenty seconds of silence follow; only the final
  // 1024-frame block left in the buffers is checked.
  Run(*buffers, noise, 44100);
  TestSignal silence(Signal::kSilence);
  Run(*buffers, silence, 20 * 44100);
  double peak = 0.0;
  for (int i = 0; i < 1024; ++i) {
    ASSERT_TRUE(IsCleanOutput(*buffers, 0, i)) << buffers->Output(0, i);
    peak = std::max(peak, std::fabs(buffers->Output(0, i)));
  }
  // 1e-5 is 20·log10(1e-5) = -100 dB below full scale.
  EXPECT_LT(peak, 1e-5) << "about -100 dBFS";
}

// The quietest, the loudest and the default voicing.
INSTANTIATE_TEST_SUITE_P(Presets, SilenceTest, ::testing::Values(0, 1, 7, 11));

// Renders of a fresh instance each, for comparing one against another.
class RenderTest : public PlugTest {
 protected:
  using Values = std::vector<std::pair<Vst::ParamID, double>>;
  // Lets a test change a block's input once it is filled; gets the block's
  // first frame and its length.
  using InputEdit = std::function<void(ProcessBuffers&, long, int)>;

  // Output channel 0 of frames frames of noise, with values sent in the
  // first block.
  std::vector<double> RenderNoise(const vst3host::ProcessConfig& config, const Values& values,
                                  long frames, const InputEdit& edit = nullptr) {
    auto plug = MakeInstance();
    plug->Setup(config);
    plug->Activate();
    // The buffers take their channel count, capacity and width from the same config given to
    // Setup, so they match the plug-in.
    ProcessBuffers buffers(config.channels, config.maxBlockSize, config.doublePrecision);
    // The values are queued once, before the loop, so they reach the plug-in only in the first
    // block.
    for (const auto& value : values) buffers.InputChanges().Add(value.first, value.second);
    TestSignal noise(Signal::kNoise);
    std::vector<double> out;
    for (long done = 0; done < frames;) {
      // Every block is full-size except a clipped last one.
      const int block = static_cast<int>(std::min<long>(config.maxBlockSize, frames - done));
      noise.Fill(buffers, block);
      // The edit runs after the noise is filled and before processing, so it can overwrite any
      // input sample of the block.
      if (edit) edit(buffers, done, block);
      EXPECT_EQ(kResultOk, buffers.Process(plug->Processor(), block));
      for (int i = 0; i < block; ++i) out.push_back(buffers.Output(0, i));
      done += block;
    }
    return out;
  }
};

double Rms(const std::vector<double>& samples, long from, long count) {
  double sum = 0.0;
  // The mean of the squares over [from, from + count), then its square root.
  for (long i = from; i < from + count; ++i) sum += samples[i] * samples[i];
  return std::sqrt(sum / count);
}

struct SectionCase {
  bool amp, cabinet, mic, doublePrecision;
};

void PrintTo(const SectionCase& c, std::ostream* os) {
  *os << "amp " << c.amp << ", cabinet " << c.cabinet << ", mic " << c.mic << ", "
      << (c.doublePrecision ? "64" : "32") << "-bit";
}

class NonFiniteInputTest : public RenderTest, public ::testing::WithParamInterface<SectionCase> {};

// One NaN and one infinity from the host must not end the stream: the output
// stays finite, and a second later it has the level it would have had
// without them.
TEST_P(NonFiniteInputTest, OutputStaysFiniteAndRecoversItsLevel) {
  constexpr long kRate = 44100;
  constexpr long kNaNFrame = 2100;
  constexpr long kInfFrame = 2300;
  // A quarter second; kFrames comes to 2300 + 44100 + 11025 = 57425.
  constexpr long kWindow = kRate / 4;
  constexpr long kFrames = kInfFrame + kRate + kWindow;
  const SectionCase& c = GetParam();
  vst3host::ProcessConfig config;
  config.sampleRate = kRate;
  config.doublePrecision = c.doublePrecision;
  const Values sections = {{kAmpSimulationId, c.amp ? 1.0 : 0.0},
                           {kCabinetEmulationId, c.cabinet ? 1.0 : 0.0},
                           {kMicEmulationId, c.mic ? 1.0 : 0.0}};
  // Each bad value lands in whichever block holds its frame, at that frame's offset: with a block
  // starting at frame 2048, the NaN goes to offset 52 of channel 0. The infinity goes to channel 1
  // at frame 2300.
  const auto poison = [](ProcessBuffers& buffers, long first, int frames) {
    if (kNaNFrame >= first && kNaNFrame < first + frames) {
      buffers.SetInput(0, static_cast<int>(kNaNFrame - first),
                       std::numeric_limits<double>::quiet_NaN());
    }
    if (kInfFrame >= first && kInfFrame < first + frames) {
      buffers.SetInput(1, static_cast<int>(kInfFrame - first),
                       std::numeric_limits<double>::infinity());
    }
  };
  // The render without the bad values is the reference level.
  const auto clean = RenderNoise(config, sections, kFrames);
  const auto poisoned = RenderNoise(config, sections, kFrames, poison);
  for (long i = 0; i < kFrames; ++i) ASSERT_TRUE(std::isfinite(poisoned[i])) << "frame " << i;
  // The window starts at frame 46400, exactly one second after the infinity.
  const long from = kFrames - kWindow;
  const double cleanLevel = Rms(clean, from, kWindow);
  // A silent reference would make the ratio below meaningless, so a positive level is required
  // first.
  ASSERT_GT(cleanLevel, 0.0);
  // The poisoned level must lie within 1 dB of the clean one.
  EXPECT_NEAR(20.0 * std::log10(Rms(poisoned, from, kWindow) / cleanLevel), 0.0, 1.0);
}

std::vector<SectionCase> EverySectionSwitching() {
  std::vector<SectionCase> cases;
  // Bit 0 switches the amp, bit 1 the cabinet and bit 2 the mic, all at 32-bit; one all-on 64-bit
  // case follows, making nine cases.
  for (int mask = 0; mask < 8; ++mask) cases.push_back({(mask & 1) != 0, (mask & 2) != 0, (mask & 4) != 0, false});
  cases.push_back({true, true, true, true});
  return cases;
}

INSTANTIATE_TEST_SUITE_P(Sections, NonFiniteInputTest, ::testing::ValuesIn(EverySectionSwitching()),
                         [](const ::testing::TestParamInfo<SectionCase>& info) {
                           const SectionCase& c = info.param;
                           return std::string(c.amp ? "Amp" : "NoAmp") +
                                  (c.cabinet ? "Cab" : "NoCab") + (c.mic ? "Mic" : "NoMic") +
                                  (c.doublePrecision ? "Double" : "Float");
                         });

// A mono track drives the plug-in as hard as the same signal on both
// channels of a stereo track.
TEST_F(RenderTest, MonoAndDualMonoRendersAreEqual) {
  constexpr long kFrames = 8192;
  for (bool doublePrecision : {false, true}) {
    std::vector<double> out[2];
    for (int channels : {1, 2}) {
      vst3host::ProcessConfig config;
      config.doublePrecision = doublePrecision;
      config.channels = channels;
      // A fresh signal for each channel count, so the mono and the stereo render get the same
      // samples.
      TestSignal noise(Signal::kNoise);
      out[channels - 1] =
          RenderNoise(config, {}, kFrames, [&noise](ProcessBuffers& buffers, long, int frames) {
            for (int i = 0; i < frames; ++i) {
              // One noise sample per frame, copied to every channel; this replaces whatever Fill
              // wrote.
              const double sample = noise.Sample(0);
              for (int c = 0; c < buffers.Channels(); ++c) buffers.SetInput(c, i, sample);
            }
          });
    }
    // The mono render's only channel must equal channel 0 of the stereo render exactly.
    EXPECT_EQ(out[0], out[1]) << (doublePrecision ? "64" : "32") << "-bit";
  }
}

// At master volume 0 the amplifier's output dies away through values too
// small for a float; none may reach a 32-bit host as a subnormal.
TEST_F(RenderTest, ThirtyTwoBitOutputAtMasterVolumeZeroHoldsNoSubnormal) {
  constexpr long kFrames = 10 * 44100;
  vst3host::ProcessConfig config;
  // Ten seconds with the default config and master volume at its lowest normalized value.
  const auto out = RenderNoise(config, {{kMasterVolumeId, 0.0}}, kFrames);
  const long subnormals = std::count_if(out.begin(), out.end(), [](double x) {
    // Each double is narrowed to float, as a 32-bit host would receive it, before it is
    // classified.
    return std::fpclassify(static_cast<float>(x)) == FP_SUBNORMAL;
  });
  EXPECT_EQ(subnormals, 0);
}

}  // namespace
