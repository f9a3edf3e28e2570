// Presets as hosts meet them: host calls made while audio runs, preset
// changes chosen in a block, and the current preset read from other threads.

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <functional>
#include <future>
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

// A preset chosen in a block reaches the host after the block, as a request
// to reread every value, whether or not an editor is open. The block's
// output changes tell nothing: a host that takes them into a cache of its
// own would find nothing new on the reread, and its controls would stay.
TEST_F(IPlugVST3PresetTest, PresetChosenInABlockIsToldAfterTheBlockNotInIt) {
  HandlerSpy handler;
  mPlug->setComponentHandler(&handler);
  struct Row {
    const char* name;
    double selection;
    int preset;
    std::vector<std::string> told;
  };
  const Row rows[] = {
      {"Lead", 1.0, 2, {"restart 4"}},
      {"Lead again", 1.0, 2, {}},
      {"Clean", 0.0, 0, {"restart 4"}},
  };
  for (const Row& row : rows) {
    handler.mCalls.clear();
    ParamChanges selection;
    selection.Add(kPreset, {{0, row.selection}});
    ParamChanges output;
    Block block(2, 2, 16, true);
    block.mData.inputParameterChanges = &selection;
    block.mData.outputParameterChanges = &output;
    ASSERT_EQ(mPlug->process(block.mData), kResultOk) << row.name;
    EXPECT_EQ(mPlug->GetCurrentPresetIdx(), row.preset) << row.name;
    EXPECT_TRUE(output.mQueues.empty()) << row.name;
    EXPECT_TRUE(handler.mCalls.empty()) << row.name << ": the host was told inside the block";
    mPlug->OnIdle();
    EXPECT_EQ(handler.mCalls, row.told) << row.name;
  }
  mPlug->setComponentHandler(nullptr);
}

// A host that rereads the values after a preset it chose queues those that
// its cache lacks for the next block; when the user chooses the next preset
// before that block, the block carries the first preset's values and the
// new selection, which the controller already applied. The selection is
// the host's latest word: the plug-in ends on the new preset, in whatever
// order the block lists them. A block that only echoes a selection, or a
// host that repeats a program value with an edit, changes nothing else.
TEST_F(IPlugVST3PresetTest, BlockCarryingStaleValuesWithTheSelectionEndsOnTheSelectedPreset) {
  HandlerSpy handler;
  mPlug->setComponentHandler(&handler);
  auto selectInHost = [&](double selection) {
    mPlug->setParamNormalized(kPreset, selection);
    ParamChanges echo;
    echo.Add(kPreset, {{0, selection}});
    Block block(2, 2, 16, true);
    block.mData.inputParameterChanges = &echo;
    ASSERT_EQ(mPlug->process(block.mData), kResultOk);
  };
  ASSERT_NO_FATAL_FAILURE(selectInHost(1.0));
  const std::vector<double> lead = mPlug->Values();
  ASSERT_NO_FATAL_FAILURE(selectInHost(0.5));
  std::vector<double> crunch;
  for (int i = 0; i < kNumTestParams; ++i) crunch.push_back(mPlug->getParamNormalized(i));

  struct Row {
    const char* name;
    bool programFirst;
  };
  for (const Row& row : {Row{"program last", false}, Row{"program first", true}}) {
    ASSERT_NO_FATAL_FAILURE(selectInHost(0.5)) << row.name;
    // The user chooses Lead before the block that carries the reread.
    mPlug->setParamNormalized(kPreset, 1.0);
    ParamChanges changes;
    if (row.programFirst) changes.Add(kPreset, {{0, 1.0}});
    for (int i = 0; i < kNumTestParams; ++i) changes.Add(i, {{0, crunch[i]}});
    if (!row.programFirst) changes.Add(kPreset, {{0, 1.0}});
    Block block(2, 2, 16, true);
    block.mData.inputParameterChanges = &changes;
    ASSERT_EQ(mPlug->process(block.mData), kResultOk) << row.name;
    EXPECT_EQ(mPlug->GetCurrentPresetIdx(), 2) << row.name;
    EXPECT_EQ(mPlug->Values(), lead) << row.name;
  }

  // The selection was echoed: a repeated program value leaves an edit be.
  const double gain = mPlug->getParamNormalized(kGain) / 2;
  ParamChanges edit;
  edit.Add(kGain, {{0, gain}}).Add(kPreset, {{0, 1.0}});
  Block block(2, 2, 16, true);
  block.mData.inputParameterChanges = &edit;
  ASSERT_EQ(mPlug->process(block.mData), kResultOk);
  EXPECT_NE(mPlug->Values()[kGain], lead[kGain]);
  mPlug->setComponentHandler(nullptr);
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
