/*
 * Answers each restartComponent and program-list notice only after one audio block, run on a
 * thread of its own, has finished or the deadline has passed. Each block's thread stays in mAudio
 * until JoinAudio. The counters record waits, waits nested inside Call, and blocks past the
 * deadline.
 */
#include "tests/conformance/kit/AudioSyncingHost.h"

#include <future>
#include <memory>

#include "tools/vst3host/ProcessBuffers.h"

using namespace Steinberg;

namespace {

// How deep the current thread is in Call, so AwaitBlock can tell a callback made during one of the
// host's calls.
thread_local int tCallDepth = 0;

}  // namespace

AudioSyncingHost::AudioSyncingHost(vst3host::PluginInstance& plug,
                                   vst3host::HostContext& usualHandler)
    : vst3host::HostContext("syncing host"), mPlug(plug), mUsualHandler(usualHandler) {
  mPlug.Controller()->setComponentHandler(static_cast<Vst::IComponentHandler*>(this));
}

AudioSyncingHost::~AudioSyncingHost() {
  mPlug.Controller()->setComponentHandler(static_cast<Vst::IComponentHandler*>(&mUsualHandler));
  // The handler is restored first, so the plug-in no longer reaches this host while its threads
  // are joined.
  JoinAudio();
}

tresult AudioSyncingHost::restartComponent(int32 flags) {
  AwaitBlock();
  return HostContext::restartComponent(flags);
}

tresult AudioSyncingHost::notifyProgramListChange(Vst::ProgramListID listId, int32 programIndex) {
  AwaitBlock();
  return HostContext::notifyProgramListChange(listId, programIndex);
}

void AudioSyncingHost::Call(const std::function<void()>& call) {
  ++tCallDepth;
  call();
  --tCallDepth;
}

void AudioSyncingHost::JoinAudio() {
  std::vector<std::thread> audio;
  {
    std::lock_guard<std::mutex> lock(mAudioLock);
    // The threads are joined without the lock, so a wait on another thread can still add a block,
    // which then waits for the next JoinAudio.
    audio.swap(mAudio);
  }
  for (std::thread& block : audio) block.join();
}

void AudioSyncingHost::AwaitBlock() {
  ++mWaits;
  if (tCallDepth > 0) ++mWaitsInsideCalls;
  // The promise is shared with the thread, so a block that finishes after the deadline still has
  // it to fulfil.
  auto done = std::make_shared<std::promise<void>>();
  std::future<void> finished = done->get_future();
  // Each block has buffers of its own: a late one may still run when the
  // next is asked for.
  std::unique_lock<std::mutex> lock(mAudioLock);
  mAudio.emplace_back([&plug = mPlug, done] {
    const vst3host::ProcessConfig& config = plug.Config();
    vst3host::ProcessBuffers buffers(config.channels, config.maxBlockSize,
                                     config.doublePrecision);
    buffers.Process(plug.Processor(), config.maxBlockSize);
    done->set_value();
  });
  lock.unlock();
  // On a stall the thread keeps running, and only JoinAudio joins it.
  if (finished.wait_for(kBlockDeadline) != std::future_status::ready) ++mStalls;
}
