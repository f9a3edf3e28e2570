#pragma once

#include <atomic>
#include <chrono>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

#include "tools/vst3host/HostContext.h"
#include "tools/vst3host/PluginInstance.h"

// A host that syncs its threads: whenever the plug-in tells it of new values
// or programs, it has its audio thread finish one block of the set-up
// instance before it answers. It waits a bounded time, so a plug-in that
// holds its own lock across the call shows as a stall instead of a hang.
// For its lifetime it is the component handler of a set-up instance, in
// place of the handler the instance was made with. The plug-in may call it
// from any thread.
class AudioSyncingHost : public vst3host::HostContext {
 public:
  // Long enough for any block on a loaded machine.
  static constexpr std::chrono::seconds kBlockDeadline{10};

  AudioSyncingHost(vst3host::PluginInstance& plug, vst3host::HostContext& usualHandler);
  // Puts the usual handler back, then waits for the late blocks.
  ~AudioSyncingHost() override;

  Steinberg::tresult restartComponent(Steinberg::int32 flags) override;
  Steinberg::tresult notifyProgramListChange(Steinberg::Vst::ProgramListID listId,
                                             Steinberg::int32 programIndex) override;

  // Runs call on this thread as one of the host's calls into the plug-in.
  void Call(const std::function<void()>& call);

  // Blocks that missed the deadline; the calls that waited for one, and
  // those of them that came from inside one of the host's calls.
  int Stalls() const { return mStalls; }
  int Waits() const { return mWaits; }
  int WaitsInsideCalls() const { return mWaitsInsideCalls; }
  // Waits for the late blocks too.
  void JoinAudio();

 private:
  void AwaitBlock();

  vst3host::PluginInstance& mPlug;
  vst3host::HostContext& mUsualHandler;
  std::mutex mAudioLock;
  std::vector<std::thread> mAudio;
  std::atomic<int> mStalls{0};
  std::atomic<int> mWaits{0};
  std::atomic<int> mWaitsInsideCalls{0};
};
