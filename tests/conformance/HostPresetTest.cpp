// Presets chosen by a host that caches the plug-in's values, shows them on
// controls of its own and holds its process lock across its preset load,
// with no editor open: the host's controls and the plug-in end on the
// chosen preset, whatever was chosen before, whether or not blocks run.

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <map>
#include <ostream>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "tests/conformance/kit/CachingHost.h"
#include "tests/conformance/kit/PlugTest.h"

using namespace Steinberg;

namespace {

using Values = std::map<Vst::ParamID, double>;

std::string Listed(const std::vector<Vst::ParamID>& ids) {
  std::string text;
  for (Vst::ParamID id : ids) text += std::to_string(id) + " ";
  return text;
}

// Every preset once after every other: each step d from 1 to 12 walks all
// thirteen presets (13 is prime), so the walk holds each ordered pair once.
std::vector<int> EveryPairOfPresets() {
  std::vector<int> walk;
  int preset = 0;
  for (int step = 1; step < kPresets; ++step) {
    for (int i = 0; i < kPresets; ++i) {
      preset = (preset + step) % kPresets;
      walk.push_back(preset);
    }
  }
  return walk;
}

struct Mode {
  const char* name;
  bool audio;
};

void PrintTo(const Mode& mode, std::ostream* os) { *os << mode.name; }

class HostPresetTest : public PlugTest, public ::testing::WithParamInterface<Mode> {
 protected:
  // Every parameter's value in each preset, as an instance of its own holds
  // it once the preset is chosen. The first preset comes last: it is
  // current from the start, so choosing it first would change nothing.
  std::vector<Values> PresetValues() {
    auto reference = MakeInstance();
    std::vector<Values> presets(kPresets);
    for (int i = 1; i <= kPresets; ++i) {
      const int preset = i % kPresets;
      reference->Controller()->setParamNormalized(kPresetId, preset / 12.0);
      for (const vst3host::ParameterRecord& param : reference->Parameters()) {
        presets[preset][param.id] = reference->Controller()->getParamNormalized(param.id);
      }
    }
    return presets;
  }

  // Blocks on a thread of their own while the test lasts, when the mode
  // has them, one a period as a sound card asks for them: back to back,
  // they would keep the host's process lock from its other threads.
  void StartAudio(CachingHost& host) {
    if (!GetParam().audio) return;
    mAudio = std::thread([this, &host] {
      auto buffers = MakeBuffers();
      const auto period = std::chrono::microseconds(128 * 1000000 / 44100);
      auto next = std::chrono::steady_clock::now();
      while (!mStop) {
        if (host.Process(*buffers, 128) != kResultOk) ++mFailures;
        ++mBlocks;
        // A slow build falls behind; a short pause still lets the host's
        // other threads have the lock.
        next = std::max(next + period, std::chrono::steady_clock::now() + period / 4);
        std::this_thread::sleep_until(next);
      }
    });
  }
  void StopAudio() {
    mStop = true;
    if (mAudio.joinable()) mAudio.join();
  }
  void TearDown() override {
    StopAudio();
    PlugTest::TearDown();
  }

  // The host's next choice comes after its blocks took what it queued, as
  // a user's does.
  bool ReadyForAChoice(CachingHost& host) {
    return !GetParam().audio || WaitFor([&] { return !host.ChangesQueued(); });
  }
  bool Settles(CachingHost& host, const Values& expected) {
    return WaitFor([&] { return host.Differing(expected).empty(); }) && ReadyForAChoice(host);
  }

  std::thread mAudio;
  std::atomic<bool> mStop{false};
  std::atomic<long> mBlocks{0};
  std::atomic<long> mFailures{0};
};

TEST_P(HostPresetTest, EveryPresetAfterEveryOtherEndsOnThePresetInHostAndPlugIn) {
  const std::vector<Values> presets = PresetValues();
  Start();
  CachingHost host(Plug(), mContext);
  StartAudio(host);
  int previous = 0;
  for (int preset : EveryPairOfPresets()) {
    host.LoadPreset(preset);
    if (!Settles(host, presets[preset])) {
      ADD_FAILURE() << previous << " then " << preset << ": differing "
                    << Listed(host.Differing(presets[preset]));
      break;
    }
    previous = preset;
  }
  StopAudio();
  EXPECT_EQ(0, mFailures.load());
  EXPECT_TRUE(host.Hangs().empty()) << "the host was called back inside its preset load";
  if (GetParam().audio) {
    EXPECT_GT(mBlocks.load(), 0);
  }
}

// Presets chosen in a row, quicker than the plug-in tells the host: the
// last one holds, with nothing of those before it.
TEST_P(HostPresetTest, PresetsChosenInARowEndOnTheLast) {
  const std::vector<Values> presets = PresetValues();
  Start();
  CachingHost host(Plug(), mContext);
  StartAudio(host);
  std::mt19937 random(13);
  std::vector<int> order(kPresets);
  for (int round = 0; round < 6; ++round) {
    for (int i = 0; i < kPresets; ++i) order[i] = i;
    std::shuffle(order.begin(), order.end(), random);
    for (int preset : order) {
      host.LoadPreset(preset);
      ASSERT_TRUE(ReadyForAChoice(host));
    }
    EXPECT_TRUE(Settles(host, presets[order.back()]))
        << "round " << round << ", last " << order.back() << ": differing "
        << Listed(host.Differing(presets[order.back()]));
  }
  StopAudio();
  EXPECT_TRUE(host.Hangs().empty()) << "the host was called back inside its preset load";
}

INSTANTIATE_TEST_SUITE_P(Blocks, HostPresetTest,
                         ::testing::Values(Mode{"WithoutBlocks", false},
                                           Mode{"WhileBlocksRun", true}),
                         [](const ::testing::TestParamInfo<Mode>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
