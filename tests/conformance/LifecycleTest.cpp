// Bringing the plug-in up and down the ways hosts do, over and over.

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "tests/conformance/kit/PlugTest.h"
#include "tests/conformance/kit/SampleChecks.h"

using namespace Steinberg;
using vst3host::ProcessBuffers;

namespace {

class LifecycleTest : public PlugTest {
 protected:
  // Everything initialize sets up, as bytes, to compare across cycles.
  std::vector<unsigned char> Description() {
    std::vector<unsigned char> bytes;
    const auto append = [&bytes](const void* p, size_t n) {
      const auto* b = static_cast<const unsigned char*>(p);
      bytes.insert(bytes.end(), b, b + n);
    };
    // Bus 0 of the audio input, then of the output.
    for (int32 dir : {Vst::kInput, Vst::kOutput}) {
      Vst::BusInfo bus{};
      EXPECT_EQ(kResultOk, Plug().Component()->getBusInfo(Vst::kAudio, dir, 0, bus));
      append(&bus, sizeof bus);
    }
    // The count goes in first, so a change in the number of parameters shows up in the bytes even
    // if the records themselves agree.
    const int32 count = Controller()->getParameterCount();
    append(&count, sizeof count);
    for (int32 i = 0; i < count; ++i) {
      Vst::ParameterInfo info{};
      EXPECT_EQ(kResultOk, Controller()->getParameterInfo(i, info));
      append(&info, sizeof info);
    }
    return bytes;
  }

  // A block of noise must come out clean and not all silent.
  void ExpectSound(ProcessBuffers& buffers) {
    TestSignal noise(Signal::kNoise);
    double energy = 0.0;
    // Eight blocks of noise; output energy is summed over all of them.
    for (int block = 0; block < 8; ++block) {
      noise.Fill(buffers, buffers.MaxFrames());
      ASSERT_EQ(kResultOk, buffers.Process(Processor(), buffers.MaxFrames()));
      for (int c = 0; c < buffers.Channels(); ++c) {
        for (int i = 0; i < buffers.MaxFrames(); ++i) {
          ASSERT_TRUE(IsCleanOutput(buffers, c, i)) << "channel " << c << " frame " << i;
          energy += buffers.Output(c, i) * buffers.Output(c, i);
        }
      }
    }
    // Every sample checked clean, and a positive energy rules out an all-silent result.
    EXPECT_GT(energy, 0.0);
  }
};

TEST_F(LifecycleTest, TerminateAndInitializeAgainRestoresTheSamePlugIn) {
  const std::vector<unsigned char> first = Description();
  // Two full cycles, each compared with the description from before the first one.
  for (int cycle = 0; cycle < 2; ++cycle) {
    ASSERT_EQ(kResultOk, Plug().Component()->terminate());
    ASSERT_EQ(kResultOk, Plug().Component()->initialize(mContext.Unknown()));
    EXPECT_EQ(first, Description()) << "cycle " << cycle;
  }
  Start();
  auto buffers = MakeBuffers();
  ExpectSound(*buffers);
}

TEST_F(LifecycleTest, ActivationTogglesFreely) {
  Start();
  auto buffers = MakeBuffers();
  for (int round = 0; round < 3; ++round) {
    // Stops processing before deactivating and reactivates before resuming, the order a host
    // follows.
    EXPECT_EQ(kResultOk, Processor()->setProcessing(0));
    EXPECT_EQ(kResultOk, Plug().Component()->setActive(0));
    EXPECT_EQ(kResultOk, Plug().Component()->setActive(1));
    // setProcessing may come several times without a block between.
    EXPECT_EQ(kResultOk, Processor()->setProcessing(1));
    EXPECT_EQ(kResultOk, Processor()->setProcessing(1));
    ExpectSound(*buffers);
  }
}

TEST_F(LifecycleTest, HostReferencesAreGivenBackAtTheEnd) {
  // Taken before the second instance exists, so it is the baseline the count must come back to.
  const Steinberg::uint32 before = mContext.RefCount();
  {
    auto other = MakeInstance();
    EXPECT_GT(mContext.RefCount(), before) << "the instance keeps the host context";
  }
  EXPECT_EQ(before, mContext.RefCount());
}

class SampleRateTest : public LifecycleTest, public ::testing::WithParamInterface<double> {};

TEST_P(SampleRateTest, ProcessesCleanlyAfterSetUp) {
  Start(GetParam(), 256);
  auto buffers = MakeBuffers();
  ExpectSound(*buffers);
}

TEST_P(SampleRateTest, ProcessesCleanlyAfterSetUpAgainWithoutRelease) {
  Start(48000.0, 128);
  auto first = MakeBuffers();
  ExpectSound(*first);
  Plug().Deactivate();
  // Set up again at the test's rate without a release in between; fresh buffers follow the new
  // block size.
  Start(GetParam(), 256, 1, true);
  auto second = MakeBuffers();
  ExpectSound(*second);
}

// Includes non-integer and far-out rates as well as the common ones.
INSTANTIATE_TEST_SUITE_P(Rates, SampleRateTest,
                         ::testing::Values(1000.0, 1234.5678, 8000.0, 44100.0, 48000.0, 96000.0,
                                           192000.0, 1234567.8));

}  // namespace
