// Presets as hosts meet them: host calls made while audio runs, preset
// changes chosen in a block, and the current preset read from other threads.

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <functional>
#include <future>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "TempFile.h"
#include "Vst3TestKit.h"
#include "platform/framework/ByteChunk.h"
#include "platform/vst3/Text.h"

using namespace vst3test;
using namespace Steinberg;

namespace {

constexpr ParamID kPreset = IPlugVST3::kPresetParamId;

// Long enough for any block on a loaded machine; a stall this long is a
// deadlock that the wait broke.
constexpr std::chrono::seconds kBlockDeadline{10};

// A host that syncs its threads: whenever the plug-in tells it of new values
// or programs, it has its audio thread finish one block before it answers.
// It waits a bounded time, so a plug-in that holds its mutex across the call
// shows as a stall instead of hanging the test.
class AudioSyncingHost : public HandlerSpy {
 public:
  explicit AudioSyncingHost(IPlugVST3* pPlug) : mPlug(pPlug) {}
  ~AudioSyncingHost() { JoinAudio(); }

  tresult restartComponent(int32 flags) override {
    AwaitBlock();
    return HandlerSpy::restartComponent(flags);
  }
  tresult notifyProgramListChange(Vst::ProgramListID listId, int32 programIndex) override {
    AwaitBlock();
    return HandlerSpy::notifyProgramListChange(listId, programIndex);
  }

  // Waits for the blocks that missed their deadline too.
  void JoinAudio() {
    for (std::thread& audio : mAudio) audio.join();
    mAudio.clear();
  }

  int mStalls = 0;

 private:
  void AwaitBlock() {
    auto done = std::make_shared<std::promise<void>>();
    std::future<void> finished = done->get_future();
    mAudio.emplace_back([pPlug = mPlug, done] {
      Block block(2, 2, 16, true);
      pPlug->process(block.mData);
      done->set_value();
    });
    if (finished.wait_for(kBlockDeadline) != std::future_status::ready) ++mStalls;
  }

  IPlugVST3* mPlug;
  std::vector<std::thread> mAudio;
};

// Notes what the restore of a program-file load read, on the loading thread
// only: the chunk of the slot that the load restored.
class FxpLoadProbe : public Vst3TestPlug {
 public:
  int UnserializeState(const ByteChunk& chunk, int startPos) override {
    if (std::this_thread::get_id() == mLoader) mRestoredByLoad = chunk;
    return Vst3TestPlug::UnserializeState(chunk, startPos);
  }

  const std::thread::id mLoader = std::this_thread::get_id();
  ByteChunk mRestoredByLoad;
};

class IPlugVST3PresetTest : public ::testing::Test {
 protected:
  void SetUp() override {
    mPlug = new Vst3TestPlug;
    ASSERT_EQ(mPlug->initialize(nullptr), kResultOk);
    ASSERT_EQ(PrepareToProcess(mPlug, Vst::kSample64, 64), kResultOk);
  }
  void TearDown() override {
    mPlug->terminate();
    EXPECT_EQ(mPlug->release(), 0u);
    EXPECT_EQ(Vst3TestPlug::sAlive, 0);
  }

  Vst3TestPlug* mPlug = nullptr;
};

// Each point the block reported, by parameter.
std::map<ParamID, std::vector<std::pair<int32, double>>> Reported(ParamChanges& changes) {
  std::map<ParamID, std::vector<std::pair<int32, double>>> reported;
  for (ParamQueue& queue : changes.mQueues) {
    for (const auto& point : queue.mPoints) reported[queue.mId].push_back(point);
  }
  return reported;
}

}  // namespace

// A host that waits for its audio thread while the plug-in tells it of a
// new preset must not wait for ever: the audio thread's block needs the
// plug-in mutex, so the host has to be told with the mutex let go, whichever
// way the preset changed. A preset the host chose itself is told on the
// editor's next timer tick.
TEST_F(IPlugVST3PresetTest, HostThatAwaitsItsAudioThreadWhenToldOfAPresetGetsItsBlock) {
  const std::string program = TempFile("program.fxp");
  ASSERT_TRUE(mPlug->SaveProgramAsFXP(program));
  AudioSyncingHost host(mPlug);
  mPlug->setComponentHandler(&host);
  struct Path {
    const char* name;
    std::function<void()> change;
  };
  const Path paths[] = {
      {"the host's program change",
       [&] {
         mPlug->setParamNormalized(kPreset, 1.0);
         mPlug->OnIdle();
       }},
      // What the editor's preset menu calls on a choice.
      {"a preset restored from the editor", [&] { mPlug->RestorePreset(1); }},
      {"a program file loaded from the editor",
       [&] { EXPECT_TRUE(mPlug->LoadProgramFromFXP(program)); }},
  };
  for (const Path& path : paths) {
    host.mCalls.clear();
    host.mStalls = 0;
    const int blocks = mPlug->mProcessCalls;
    path.change();
    host.JoinAudio();
    EXPECT_FALSE(host.mCalls.empty()) << path.name << ": the host was not told";
    EXPECT_EQ(host.mStalls, 0) << path.name << ": the host was called under the plug-in mutex";
    EXPECT_EQ(mPlug->mProcessCalls - blocks, static_cast<int>(host.mCalls.size())) << path.name;
  }
  mPlug->setComponentHandler(nullptr);
  std::remove(program.c_str());
}

// A preset chosen in a block reaches the host with that block: the values
// that changed and the selector's own, at the block's start, whether or not
// an editor is open to pass the news on later.
TEST_F(IPlugVST3PresetTest, PresetChosenInABlockIsReportedInTheBlocksOutputChanges) {
  const double gainNormalized = 36.0 / 45.0;  // "Lead": 6 dB in -30..15
  struct Row {
    const char* name;
    double selection;
    std::map<ParamID, std::vector<std::pair<int32, double>>> reported;
  };
  // From the defaults (0 dB, on, EL34, 5), "Lead" changes all but the switch.
  const Row rows[] = {
      {"Lead",
       1.0,
       {{kGain, {{0, gainNormalized}}},
        {kTube, {{0, 1.0}}},
        {kLevel, {{0, 0.9}}},
        {kPreset, {{0, 1.0}}}}},
      {"Lead again", 1.0, {}},
      {"Clean",
       0.0,
       {{kGain, {{0, 24.0 / 45.0}}},
        {kSwitch, {{0, 0.0}}},
        {kTube, {{0, 0.0}}},
        {kLevel, {{0, 0.2}}},
        {kPreset, {{0, 0.0}}}}},
  };
  for (const Row& row : rows) {
    ParamChanges selection;
    selection.Add(kPreset, {{0, row.selection}});
    ParamChanges output;
    Block block(2, 2, 16, true);
    block.mData.inputParameterChanges = &selection;
    block.mData.outputParameterChanges = &output;
    ASSERT_EQ(mPlug->process(block.mData), kResultOk) << row.name;
    const auto reported = Reported(output);
    ASSERT_EQ(reported.size(), row.reported.size()) << row.name;
    for (const auto& [id, points] : row.reported) {
      ASSERT_EQ(reported.count(id), 1u) << row.name << ": parameter " << id;
      ASSERT_EQ(reported.at(id).size(), 1u) << row.name << ": parameter " << id;
      EXPECT_EQ(reported.at(id)[0].first, 0) << row.name << ": parameter " << id;
      EXPECT_NEAR(reported.at(id)[0].second, points[0].second, 1e-12)
          << row.name << ": parameter " << id;
      EXPECT_NEAR(reported.at(id)[0].second, mPlug->getParamNormalized(id), 1e-12) << row.name;
    }
  }
  // A block that brings no output changes still selects the preset.
  ParamChanges selection;
  selection.Add(kPreset, {{0, 0.5}});
  Block block(2, 2, 16, true);
  block.mData.inputParameterChanges = &selection;
  ASSERT_EQ(mPlug->process(block.mData), kResultOk);
  EXPECT_EQ(mPlug->GetCurrentPresetIdx(), 1);
}

// The audio thread switches presets while the editor loads program files
// and the host reads the selector and the program names. A program file's
// values must land in one slot and come back from that same slot; the
// file's values differ in every round, so a restore of any other slot shows.
TEST_F(IPlugVST3PresetTest, ProgramFileLoadsStoreAndRestoreOneSlotWhilePresetsChangeInBlocks) {
  auto* pProbe = new FxpLoadProbe;
  ASSERT_EQ(PrepareToProcess(pProbe, Vst::kSample64, 32), kResultOk);
  auto* pSource = new Vst3TestPlug;
  auto* pReference = new Vst3TestPlug;
  const std::string program = TempFile("round.fxp");

  std::atomic<bool> stop{false};
  std::atomic<long> blocks{0};
  std::thread audio([&] {
    ParamChanges selection;
    selection.Add(kPreset, {{0, 0.0}});
    Block block(2, 2, 32, true);
    block.mData.inputParameterChanges = &selection;
    while (!stop) {
      selection.mQueues[0].mPoints[0].second = (blocks % 3) / 2.0;
      pProbe->process(block.mData);
      ++blocks;
    }
  });

  constexpr int kRounds = 1000;
  int mixedUp = 0;
  std::string names;
  for (int round = 0; round < kRounds; ++round) {
    pSource->GetParam(kLevel)->SetNormalized((round % 100) / 100.0);
    pSource->GetParam(kGain)->SetNormalized((round / 100) / 4.0 + 0.1);
    ASSERT_TRUE(pSource->SaveProgramAsFXP(program));
    ASSERT_TRUE(pReference->LoadProgramFromFXP(program));
    ByteChunk expected;
    pReference->SerializeState(expected);

    ASSERT_TRUE(pProbe->LoadProgramFromFXP(program));
    if (pProbe->mRestoredByLoad != expected) ++mixedUp;

    // What a host reads meanwhile from its UI thread.
    const double selected = pProbe->getParamNormalized(kPreset);
    EXPECT_TRUE(selected == 0.0 || selected == 0.5 || selected == 1.0) << selected;
    Vst::String128 name;
    ASSERT_EQ(pProbe->getProgramName(kPreset, round % 3, name), kResultOk);
    names = Utf16ToUtf8(name, Vst::kString128Units);
  }
  stop = true;
  audio.join();
  EXPECT_EQ(mixedUp, 0) << "of " << kRounds << " loads, while " << blocks << " blocks ran";
  EXPECT_FALSE(names.empty());

  pSource->release();
  pReference->release();
  pProbe->release();
  std::remove(program.c_str());
}
