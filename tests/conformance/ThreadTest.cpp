// A host's two threads at once: audio blocks on one, parameter edits, state
// saves and restores and program changes on the other.

#include <gtest/gtest.h>

#include <atomic>
#include <random>
#include <thread>
#include <vector>

#include "tests/conformance/kit/AudioSyncingHost.h"
#include "tests/conformance/kit/PlugTest.h"
#include "tests/conformance/kit/SampleChecks.h"

using namespace Steinberg;

namespace {

class ThreadTest : public PlugTest {};

TEST_F(ThreadTest, EditsAndStateRestoresWhileAudioRuns) {
  Start(44100.0, 128, 2);
  auto buffers = MakeBuffers();
  std::atomic<bool> stop{false};
  std::atomic<long> blocks{0};
  std::atomic<long> failures{0};
  std::thread::id audioThread;

  std::thread audio([&] {
    audioThread = std::this_thread::get_id();
    TestSignal noise(Signal::kNoise);
    std::mt19937 random(5);
    std::uniform_int_distribution<int> param(0, kPlugParams - 1);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    while (!stop) {
      const long n = blocks.load();
      if (n % 7 == 0)
        buffers->InputChanges().Add(static_cast<Vst::ParamID>(param(random)), unit(random));
      if (n % 50 == 0) buffers->InputChanges().Add(kPresetId, (n / 50 % kPresets) / 12.0);
      noise.Fill(*buffers, 128);
      if (buffers->Process(Processor(), 128) != kResultOk) ++failures;
      for (int c = 0; c < 2; ++c) {
        for (int i = 0; i < 128; ++i) {
          if (!IsCleanOutput(*buffers, c, i)) ++failures;
        }
      }
      ++blocks;
    }
  });

  std::mt19937 random(9);
  std::uniform_int_distribution<int> param(0, kPlugParams - 1);
  std::uniform_real_distribution<double> unit(0.0, 1.0);
  for (int round = 0; round < 400 || blocks < 200; ++round) {
    Controller()->setParamNormalized(static_cast<Vst::ParamID>(param(random)), unit(random));
    if (round % 10 == 0) {
      EXPECT_EQ(kResultOk, Plug().LoadState(Plug().SaveState()));
    }
    if (round % 40 == 0) Controller()->setParamNormalized(kPresetId, unit(random));
    if (round % 25 == 0) Controller()->setParamNormalized(kBypassId, round % 50 == 0 ? 1.0 : 0.0);
    std::this_thread::yield();
  }
  stop = true;
  audio.join();

  EXPECT_EQ(0, failures.load());
  EXPECT_GE(blocks.load(), 200);
  for (const vst3host::HostEdit& edit : mContext.Edits()) {
    EXPECT_NE(audioThread, edit.thread) << "the host hears from the audio thread";
  }
  const std::vector<unsigned char> state = Plug().SaveState();
  EXPECT_EQ(state, Plug().SaveState());
}

// Hosts that sync their threads have the audio thread finish a block inside
// restartComponent. A program change of the host's own must not make it
// wait inside its call: it learns of the program after the call.
TEST_F(ThreadTest, AHostThatAwaitsItsAudioThreadIsNotMadeToWaitInsideAProgramChange) {
  Start(44100.0, 128, 2);
  AudioSyncingHost host(Plug(), mContext);
  for (int preset : {4, 9}) {
    const int waits = host.Waits();
    host.Call([&] {
      EXPECT_EQ(kResultOk, Controller()->setParamNormalized(kPresetId, preset / 12.0));
    });
    EXPECT_EQ(0, host.WaitsInsideCalls()) << "the host was called back inside its call";
    EXPECT_TRUE(WaitFor([&] { return host.Waits() > waits; }))
        << "program " << preset << " never reached the host";
  }
  host.JoinAudio();
  EXPECT_EQ(0, host.Stalls());
  EXPECT_DOUBLE_EQ(9.0 / 12.0, Normalized(kPresetId));
}

}  // namespace
