// Set-ups that hosts and their validators try, sensible or not, and set-ups
// that run out of memory.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iomanip>
#include <limits>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "tests/conformance/AllocationTripwire.h"
#include "tests/conformance/kit/PlugTest.h"
#include "tests/conformance/kit/SampleChecks.h"

using namespace Steinberg;
using vst3host::ProcessBuffers;

namespace {

constexpr double kRate = 48000.0;
constexpr int kBlock = 256;

class SetupTest : public PlugTest {
 protected:
  void SetUp() override {
    PlugTest::SetUp();
    Start(kRate, kBlock);
  }

  // Output channel 0 of a few blocks of noise, the same noise every time.
  static std::vector<double> Noise(vst3host::PluginInstance& plug) {
    ProcessBuffers buffers(2, kBlock, false);
    TestSignal noise(Signal::kNoise);
    std::vector<double> out;
    for (int block = 0; block < 8; ++block) {
      noise.Fill(buffers, kBlock);
      EXPECT_EQ(kResultOk, buffers.Process(plug.Processor(), kBlock));
      for (int i = 0; i < kBlock; ++i) out.push_back(buffers.Output(0, i));
    }
    return out;
  }

  // Two renders that sound alike: the same to -100 dBFS. A reset settles
  // the chain on silence from wherever it stood, so a plug-in reset twice
  // rests a rounding away from one reset once.
  static void ExpectSameSound(const std::vector<double>& expected, const std::vector<double>& got,
                              long allocation = -1) {
    ASSERT_EQ(expected.size(), got.size());
    for (size_t i = 0; i < expected.size(); ++i) {
      ASSERT_NEAR(expected[i], got[i], 1e-5) << "sample " << i << ", allocation " << allocation;
    }
  }

  // A fresh plug-in, set up and active as SetUp leaves the fixture's.
  std::unique_ptr<vst3host::PluginInstance> StartedInstance() {
    auto plug = MakeInstance();
    vst3host::ProcessConfig config;
    config.sampleRate = kRate;
    config.maxBlockSize = kBlock;
    plug->Setup(config);
    plug->Activate();
    return plug;
  }

  // setupProcessing as hosts call it, while the plug-in is inactive.
  static tresult SetUpInactive(vst3host::PluginInstance& plug, double sampleRate,
                               int32 maxFrames) {
    plug.Deactivate();
    Vst::ProcessSetup setup{Vst::kRealtime, Vst::kSample32, maxFrames, sampleRate};
    return plug.Processor()->setupProcessing(setup);
  }
};

// A rate the chain cannot run at, or a block size no buffer should be made
// for, is refused before anything changes: no escaping exception, no
// gigabytes of buffers, no undefined conversion, and the set-up before goes
// on sounding as it did.
TEST_F(SetupTest, RefusedSetUpsLeaveTheOneBeforeSoundingAsItDid) {
  constexpr double kInf = std::numeric_limits<double>::infinity();
  struct Row {
    double rate;
    int32 frames;
  };
  const Row refused[] = {
      {std::nan(""), kBlock}, {kInf, kBlock},   {-kInf, kBlock},
      {0.0, kBlock},          {-kRate, kBlock}, {1.0, kBlock},
      {999.9, kBlock},        {3e9, kBlock},    {kRate, 0},
      {kRate, -1},            {kRate, std::numeric_limits<int32>::max()},
  };
  for (const Row& row : refused) {
    ASSERT_EQ(kInvalidArgument, SetUpInactive(Plug(), row.rate, row.frames))
        << row.rate << " Hz, " << row.frames << " frames";
  }
  Plug().Activate();
  ExpectSameSound(Noise(*StartedInstance()), Noise(Plug()));
}

// Memory may run out at any allocation of a set-up, in the wrapper or in
// the plug-in's own Reset: the host hears kOutOfMemory, the plug-in sounds
// as it did with the set-up before, and a later set-up works.
TEST_F(SetupTest, RunningOutOfMemoryAnywhereInASetUpKeepsTheOneBefore) {
  constexpr double kLargerRate = 96000.0;
  constexpr int kLargerBlock = 4096;
  const std::vector<double> reference = Noise(*StartedInstance());
  long failed = 0;
  for (long n = 0;; ++n) {
    auto plug = StartedInstance();
    tresult result;
    {
      tripwire::ArmedScope armed;
      tripwire::FailFrom(n);
      result = SetUpInactive(*plug, kLargerRate, kLargerBlock);
    }
    if (result == kResultOk) break;
    ASSERT_EQ(kOutOfMemory, result) << "allocation " << n;
    ++failed;
    plug->Activate();
    ExpectSameSound(reference, Noise(*plug), n);
  }
  EXPECT_GT(failed, 0) << "the set-up allocated nothing";

  // The fixture's plug-in, after a set-up that failed at its last
  // allocation.
  {
    tripwire::ArmedScope armed;
    tripwire::FailFrom(failed - 1);
    ASSERT_EQ(kOutOfMemory, SetUpInactive(Plug(), kLargerRate, kLargerBlock));
  }
  ASSERT_EQ(kResultOk, SetUpInactive(Plug(), kLargerRate, kLargerBlock));
  Plug().Activate();
  ProcessBuffers buffers(2, kLargerBlock, false);
  TestSignal noise(Signal::kNoise);
  noise.Fill(buffers, kLargerBlock);
  ASSERT_EQ(kResultOk, buffers.Process(Processor(), kLargerBlock));
  double energy = 0.0;
  for (int i = 0; i < kLargerBlock; ++i) {
    ASSERT_TRUE(std::isfinite(buffers.Output(0, i))) << i;
    energy += buffers.Output(0, i) * buffers.Output(0, i);
  }
  EXPECT_GT(energy, 0.0);
}

struct LowRateCase {
  double rate;
  int preset;
};

void PrintTo(const LowRateCase& c, std::ostream* os) {
  *os << std::setprecision(10) << c.rate << " Hz, preset " << c.preset;
}

class LowRateTest : public PlugTest, public ::testing::WithParamInterface<LowRateCase> {};

// Hosts' validators sweep rates down to 1234.5678 Hz. Down to 1 kHz a
// preset, clean or distorted, sounds finite and within the levels it has at
// usual rates.
TEST_P(LowRateTest, ASetUpAtALowRateIsTakenAndSoundsSane) {
  const LowRateCase& param = GetParam();
  Start(param.rate, kBlock);
  auto buffers = MakeBuffers();
  SendInBlock(*buffers, kPresetId, param.preset / 12.0);
  ASSERT_EQ(kResultOk, buffers->Flush(Processor()));
  TestSignal noise(Signal::kNoise);
  double energy = 0.0;
  double peak = 0.0;
  // Two seconds at these rates.
  for (int block = 0; block < 10; ++block) {
    noise.Fill(*buffers, kBlock);
    ASSERT_EQ(kResultOk, buffers->Process(Processor(), kBlock));
    for (int c = 0; c < 2; ++c) {
      for (int i = 0; i < kBlock; ++i) {
        ASSERT_TRUE(IsCleanOutput(*buffers, c, i))
            << "block " << block << ", channel " << c << ", frame " << i;
        const double x = buffers->Output(c, i);
        energy += x * x;
        peak = std::max(peak, std::fabs(x));
      }
    }
  }
  EXPECT_GT(energy, 0.0);
  // At 44.1 kHz the loudest of these presets peaks near 1.15 on this noise.
  EXPECT_LT(peak, 2.0);
}

std::vector<LowRateCase> LowRatesAtSeveralPresets() {
  std::vector<LowRateCase> cases;
  for (double rate : {1000.0, 1234.568}) {
    for (int preset : {0, 3, 7, 11}) cases.push_back({rate, preset});
  }
  return cases;
}

INSTANTIATE_TEST_SUITE_P(Rates, LowRateTest, ::testing::ValuesIn(LowRatesAtSeveralPresets()),
                         [](const ::testing::TestParamInfo<LowRateCase>& info) {
                           return "Rate" + std::to_string(std::lround(info.param.rate * 10000)) +
                                  "Preset" + std::to_string(info.param.preset);
                         });

}  // namespace
