#pragma once

#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "tools/vst3host/HostContext.h"
#include "tools/vst3host/PluginInstance.h"
#include "tools/vst3host/ProcessBuffers.h"

// A host that keeps the plug-in's values in a cache of its own and shows
// them on controls, as some Linux hosts do:
// - its preset load holds its process lock, not a recursive one, while it
//   queues the program in the next block's input changes and sets the
//   controller's program parameter;
// - a block's output changes only update the cache and mark the values to
//   be pushed back into the controller; they do not reach the controls;
// - restartComponent(kParamValuesChanged), outside the audio thread under
//   the process lock, rereads every value and, for those that differ from
//   the cache, tells the controls, which set them on the controller, and
//   queues them for the next block;
// - an edit tells the controls;
// - reading a control pushes a marked value back into the controller.
// A callback that would take the process lock on a thread already holding
// it (the real host would hang) is noted instead.
//
// For its lifetime it is the component handler of a set-up, active
// instance, in place of the handler the instance was made with.
class CachingHost : public vst3host::HostContext {
 public:
  CachingHost(vst3host::PluginInstance& plug, vst3host::HostContext& usualHandler);
  ~CachingHost() override;

  // On the UI thread.
  void LoadPreset(int preset);
  // What a control shows, pushing a marked value back first.
  double Control(Steinberg::Vst::ParamID id);
  // The ids whose control or whose value in the plug-in differs from
  // expected, by id.
  std::vector<Steinberg::Vst::ParamID> Differing(
      const std::map<Steinberg::Vst::ParamID, double>& expected);
  std::vector<std::string> Hangs() const;
  // Whether changes wait for the next block. The real host's blocks take
  // them within a period, before a user can choose again.
  bool ChangesQueued() const;

  // On the audio thread: one block under the process lock, then the block's
  // output changes into the cache.
  Steinberg::tresult Process(vst3host::ProcessBuffers& buffers, int frames);

  Steinberg::tresult performEdit(Steinberg::Vst::ParamID id,
                                 Steinberg::Vst::ParamValue valueNormalized) override;
  Steinberg::tresult restartComponent(Steinberg::int32 flags) override;

 private:
  struct Value {
    double cached = 0.0;
    double shown = 0.0;
    bool pushBack = false;
  };

  // False, with the hang noted, when this thread holds the lock already.
  bool LockProcess(const char* callback);
  void UnlockProcess();
  void Queue(Steinberg::Vst::ParamID id, double normalized);
  void RereadValues();

  vst3host::PluginInstance& mPlug;
  vst3host::HostContext& mUsualHandler;
  std::vector<Steinberg::Vst::ParamID> mIds;
  std::mutex mProcessLock;
  // The cache, the controls, the queued changes and the notes.
  mutable std::mutex mDataLock;
  std::map<Steinberg::Vst::ParamID, Value> mValues;
  // The last value queued for each id.
  std::map<Steinberg::Vst::ParamID, double> mQueued;
  std::vector<std::string> mHangs;
};
