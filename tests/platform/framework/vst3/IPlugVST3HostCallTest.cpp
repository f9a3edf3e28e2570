// A host may hold a lock of its own, not a recursive one, across each of its
// calls into the plug-in and take it again in every callback: a callback
// from inside one of its calls hangs it. Whatever the plug-in's code tells
// the host there reaches it after the call, on the editor's timer.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "Vst3TestKit.h"
#include "platform/framework/ByteChunk.h"
#include "platform/framework/vst3/HostCallScope.h"

using namespace vst3test;
using namespace Steinberg;

namespace {

constexpr ParamID kBypass = IPlugVST3::kBypassParamId;
constexpr ParamID kPreset = IPlugVST3::kPresetParamId;

// Tells the host of an edit of "Level" and of a program change from every
// hook that a host's call may reach.
class TellingPlug : public Vst3TestPlug {
 public:
  void Reset() override {
    Vst3TestPlug::Reset();
    Tell();
  }
  void OnParamChange(int paramIdx) override {
    Vst3TestPlug::OnParamChange(paramIdx);
    Tell();
  }
  void ProcessDoubleReplacing(double** inputs, double** outputs, int nFrames) override {
    Vst3TestPlug::ProcessDoubleReplacing(inputs, outputs, nFrames);
    Tell();
  }
  void OnActivate(bool /*active*/) override { Tell(); }
  void OnGUIOpen() override { Tell(); }
  void OnGUIClose() override { Tell(); }
  bool SerializeState(ByteChunk& chunk) override {
    Tell();
    return Vst3TestPlug::SerializeState(chunk);
  }

 private:
  void Tell() {
    BeginInformHostOfParamChange(kLevel);
    InformHostOfParamChange(kLevel, 0.25);
    EndInformHostOfParamChange(kLevel);
    InformHostOfProgramChange();
  }
};

// Notes every callback that comes while the test is inside one of its
// calls into the plug-in.
class LockHoldingHandler : public HandlerSpy {
 public:
  void Call(const std::function<void()>& call) {
    ++mDepth;
    call();
    --mDepth;
  }

  tresult beginEdit(ParamID id) override { return Note(HandlerSpy::beginEdit(id)); }
  tresult performEdit(ParamID id, double value) override {
    return Note(HandlerSpy::performEdit(id, value));
  }
  tresult endEdit(ParamID id) override { return Note(HandlerSpy::endEdit(id)); }
  tresult restartComponent(int32 flags) override {
    return Note(HandlerSpy::restartComponent(flags));
  }
  tresult notifyProgramListChange(Vst::ProgramListID listId, int32 programIndex) override {
    return Note(HandlerSpy::notifyProgramListChange(listId, programIndex));
  }

  std::vector<std::string> mInsideCalls;

 private:
  tresult Note(tresult result) {
    if (mDepth > 0) mInsideCalls.push_back(mCalls.back());
    return result;
  }

  int mDepth = 0;
};

}  // namespace

TEST(IPlugVST3HostCallTest, WhatThePlugInTellsInsideAHostsCallReachesTheHostAfterIt) {
  auto* pPlug = new TellingPlug;
  LockHoldingHandler host;
  RunLoopSpy runLoop;
  RunLoopOwner frame(&runLoop);
  IPlugView* pView = nullptr;
  host.Call([&] {
    ASSERT_EQ(pPlug->initialize(nullptr), kResultOk);
    pPlug->setComponentHandler(&host);
    Vst::SpeakerArrangement stereo = Vst::SpeakerArr::kStereo;
    pPlug->setBusArrangements(&stereo, 1, &stereo, 1);
    ASSERT_EQ(PrepareToProcess(pPlug, Vst::kSample64, 32), kResultOk);
    pView = pPlug->createView("editor");
    pView->setFrame(&frame);
    pView->attached(nullptr, kPlatformTypeX11EmbedWindowID);
  });
  for (ParamID id : {ParamID{kGain}, ParamID{kSwitch}, ParamID{kTube}, ParamID{kLevel}, kBypass}) {
    for (double value : {1.0, 0.0}) host.Call([&] { pPlug->setParamNormalized(id, value); });
  }
  for (double preset : {1.0, 0.5, 0.0}) {
    host.Call([&] { pPlug->setParamNormalized(kPreset, preset); });
  }
  ParamChanges changes;
  changes.Add(kGain, {{0, 0.3}}).Add(kPreset, {{0, 1.0}});
  Block block(2, 2, 16, true);
  block.mData.inputParameterChanges = &changes;
  host.Call([&] { pPlug->process(block.mData); });
  MemoryStream state;
  host.Call([&] {
    pPlug->getState(&state);
    state.mPos = 0;
    pPlug->setState(&state);
    state.mPos = 0;
    pPlug->setComponentState(&state);
  });
  EXPECT_TRUE(host.mCalls.empty()) << host.mCalls.size() << " callbacks inside the host's calls";

  // The editor's timer tick: each kept notice once, an edit as a gesture.
  ASSERT_EQ(runLoop.mTimers.size(), 1u);
  runLoop.mTimers[0].first->onTimer();
  EXPECT_EQ(host.mCalls,
            (std::vector<std::string>{"begin 3", "perform 3 0.25", "end 3", "restart 4"}));
  runLoop.mTimers[0].first->onTimer();
  EXPECT_EQ(host.mCalls.size(), 4u);

  host.Call([&] {
    pView->removed();
    pView->setFrame(nullptr);
    pView->release();
    pPlug->setActive(0);
    pPlug->terminate();
  });
  EXPECT_TRUE(host.mInsideCalls.empty())
      << host.mInsideCalls.size() << " callbacks inside the host's calls";
  EXPECT_EQ(pPlug->release(), 0u);
}

namespace {

// Ends a press on "Level" when its editor closes, as the editor does for a
// press whose release the closed window will never see.
class PressedPlug : public Vst3TestPlug {
 public:
  void OnGUIClose() override { EndInformHostOfParamChange(kLevel); }
};

}  // namespace

// A host closes the editor during a press: the end of the gesture whose
// begin the host heard reaches it after the closing call, with the value
// changed meanwhile; a gesture it never heard begin is not ended.
TEST(IPlugVST3HostCallTest, EveryBeginTheHostHeardGetsItsEndAfterTheCallThatEndedIt) {
  struct Row {
    const char* name;
    bool beginHeard;
    bool performInside;
    std::vector<std::string> toldAfter;
  };
  const Row rows[] = {
      {"a held knob", true, false, {"end 3"}},
      {"a knob moved inside the call", true, true, {"perform 3 0.75", "end 3"}},
      {"a press begun inside a call", false, false, {}},
  };
  for (const Row& row : rows) {
    auto* pPlug = new PressedPlug;
    HandlerSpy host;
    RunLoopSpy runLoop;
    RunLoopOwner frame(&runLoop);
    ASSERT_EQ(pPlug->initialize(nullptr), kResultOk);
    pPlug->setComponentHandler(&host);
    IPlugView* pView = pPlug->createView("editor");
    pView->setFrame(&frame);
    ASSERT_EQ(pView->attached(nullptr, kPlatformTypeX11EmbedWindowID), kResultOk);
    if (row.beginHeard) {
      pPlug->BeginInformHostOfParamChange(kLevel);
    } else {
      const HostCallScope scope;
      pPlug->BeginInformHostOfParamChange(kLevel);
    }
    if (row.performInside) {
      const HostCallScope scope;
      pPlug->InformHostOfParamChange(kLevel, 0.75);
    }
    host.mCalls.clear();
    pView->removed();
    EXPECT_TRUE(host.mCalls.empty()) << row.name << ": told inside the closing call";
    pPlug->OnIdle();
    EXPECT_EQ(host.mCalls, row.toldAfter) << row.name;
    pView->setFrame(nullptr);
    pView->release();
    pPlug->terminate();
    EXPECT_EQ(pPlug->release(), 0u);
  }
}
