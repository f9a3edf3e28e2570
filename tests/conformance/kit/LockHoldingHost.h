#pragma once

#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "tools/vst3host/HostContext.h"
#include "tools/vst3host/PluginInstance.h"
#include "tools/vst3host/ProcessBuffers.h"

// A host that holds a lock of its own, not a recursive one, across each of
// its calls into the plug-in and takes it again in every callback, as some
// Linux hosts do. A callback that the plug-in makes from inside one of those
// calls would hang such a host for good; this one notes it instead.
//
// It shows the plug-in's values as a host's mixer does: what it read when it
// took the instance over, then what the plug-in tells it through edits,
// through a block's output changes and by asking it to reread every value.
//
// For its lifetime it is the component handler of the instance, in place of
// the handler the instance was made with.
class LockHoldingHost : public vst3host::HostContext {
 public:
  LockHoldingHost(vst3host::PluginInstance& plug, vst3host::HostContext& usualHandler);
  // Puts the usual handler back.
  ~LockHoldingHost() override;

  // Runs call on this thread as one of the host's calls into the plug-in.
  void Call(const std::function<void()>& call);
  // One block, as a call, then the host takes in the block's output changes.
  Steinberg::tresult Process(vst3host::ProcessBuffers& buffers, int frames);
  // Shows every value afresh, as on a request to reread them.
  void ReadEveryValue();

  // The ids, among every parameter the plug-in has, whose value the host
  // shows differently from the plug-in.
  std::vector<Steinberg::Vst::ParamID> ValuesShownWrong();
  // The callbacks that came from inside the host's calls, by name.
  std::vector<std::string> CallbacksInsideCalls() const;

  // IComponentHandler
  Steinberg::tresult beginEdit(Steinberg::Vst::ParamID id) override;
  Steinberg::tresult performEdit(Steinberg::Vst::ParamID id,
                                 Steinberg::Vst::ParamValue valueNormalized) override;
  Steinberg::tresult endEdit(Steinberg::Vst::ParamID id) override;
  Steinberg::tresult restartComponent(Steinberg::int32 flags) override;

  // IComponentHandler2
  Steinberg::tresult setDirty(Steinberg::TBool state) override;
  Steinberg::tresult requestOpenEditor(Steinberg::FIDString name) override;
  Steinberg::tresult startGroupEdit() override;
  Steinberg::tresult finishGroupEdit() override;

  // IUnitHandler
  Steinberg::tresult notifyUnitSelection(Steinberg::Vst::UnitID unitId) override;
  Steinberg::tresult notifyProgramListChange(Steinberg::Vst::ProgramListID listId,
                                             Steinberg::int32 programIndex) override;

 private:
  // Notes a callback made from inside one of the host's calls.
  void Callback(const char* name);
  void Show(Steinberg::Vst::ParamID id, double normalized);
  void TakeOutputChanges(Steinberg::Vst::IParameterChanges& changes);

  vst3host::PluginInstance& mPlug;
  vst3host::HostContext& mUsualHandler;
  std::vector<Steinberg::Vst::ParamID> mIds;
  mutable std::mutex mLock;
  std::map<Steinberg::Vst::ParamID, double> mShown;
  std::vector<std::string> mInsideCalls;
};
