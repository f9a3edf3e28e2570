// Nothing on the audio path allocates: the trip-wire is armed around each
// process call only.

#include <gtest/gtest.h>

#include <ostream>
#include <random>

#include "tests/conformance/AllocationTripwire.h"
#include "tests/conformance/kit/PlugTest.h"

using namespace Steinberg;

namespace {

// The channel count and sample precision that one instance of the suite runs with.
struct Layout {
  int channels;
  bool doublePrecision;
};

// Test names show the case, not the bytes of the record.
void PrintTo(const Layout& layout, std::ostream* os) {
  *os << layout.channels << " channel(s), " << (layout.doublePrecision ? "64" : "32") << "-bit";
}

class AllocationTest : public PlugTest, public ::testing::WithParamInterface<Layout> {
 protected:
  void SetUp() override {
    PlugTest::SetUp();
    // 44100 Hz with a largest block of 512 frames, which the random block sizes below never
    // exceed.
    Start(44100.0, 512, GetParam().channels, GetParam().doublePrecision);
    mBuffers = MakeBuffers();
    // A first block, which may settle what set-up left to do.
    TestSignal noise(Signal::kNoise);
    // Runs unarmed, so any one-time allocation made by the first block is not counted.
    Run(*mBuffers, noise, 512);
  }

  // One armed process call of frames frames; answers the allocations seen.
  long ArmedProcess(int frames) {
    // The buffers are filled before arming, so only the process or flush call itself is measured.
    mNoise.Fill(*mBuffers, frames);
    tripwire::ArmedScope armed;
    // A zero-frame block takes the flush path instead of a process call.
    const tresult result =
        frames > 0 ? mBuffers->Process(Processor(), frames) : mBuffers->Flush(Processor());
    // Disarmed before EXPECT_EQ, so any allocation made while reporting a failure is not counted.
    tripwire::Disarm();
    EXPECT_EQ(kResultOk, result);
    return tripwire::Count();
  }

  std::unique_ptr<vst3host::ProcessBuffers> mBuffers;
  TestSignal mNoise{Signal::kNoise, 2};
};

TEST_P(AllocationTest, BlocksWithParameterChangesAllocateNothing) {
  std::mt19937 random(13);
  std::uniform_int_distribution<int> size(0, 512);
  std::uniform_real_distribution<double> unit(0.0, 1.0);
  for (int block = 0; block < 300; ++block) {
    for (int id = 0; id < kPlugParams; ++id) {
      // Each parameter changes every third block, staggered by its id: block 0 changes ids 0, 3, 6
      // and so on, and block 1 changes ids 1, 4, 7 and so on.
      if (block % 3 == id % 3) SendInBlock(*mBuffers, static_cast<Vst::ParamID>(id), unit(random));
    }
    // Bypass goes on at blocks 0, 20, 40 and off at 10, 30, 50.
    if (block % 10 == 0) SendInBlock(*mBuffers, kBypassId, block % 20 == 0 ? 1.0 : 0.0);
    // Blocks 0, 25, 50 and so on are flushes; the random size can also give 0.
    const int frames = block % 25 == 0 ? 0 : size(random);
    const long count = ArmedProcess(frames);
    ASSERT_EQ(0, count) << "block " << block << " of " << frames << " frames; first allocation "
                        << tripwire::FirstSize() << " bytes";
  }
}

TEST_P(AllocationTest, ProgramChangesInABlockAllocateNothing) {
  for (int preset = 1; preset <= kPresets; ++preset) {
    // Steps through presets 1 to kPresets - 1 and ends with 0, since kPresets % kPresets is 0;
    // preset 1 sends 1/12.
    SendInBlock(*mBuffers, kPresetId, (preset % kPresets) / 12.0);
    const long count = ArmedProcess(256);
    ASSERT_EQ(0, count) << "preset " << preset % kPresets << "; first allocation "
                        << tripwire::FirstSize() << " bytes";
  }
}

// Each instance is named by its layout, for example "2ChannelsDouble".
INSTANTIATE_TEST_SUITE_P(Layouts, AllocationTest,
                         ::testing::Values(Layout{1, false}, Layout{2, false}, Layout{2, true}),
                         [](const ::testing::TestParamInfo<Layout>& info) {
                           return std::to_string(info.param.channels) + "Channels" +
                                  (info.param.doublePrecision ? "Double" : "Float");
                         });

}  // namespace
