#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/vst3/IAudioProcessor.h"
#include "platform/vst3/IComponent.h"
#include "platform/vst3/IConnectionPoint.h"
#include "platform/vst3/IEditController.h"
#include "platform/vst3/IUnitInfo.h"
#include "tools/vst3host/ClassRecord.h"
#include "tools/vst3host/HostContext.h"
#include "tools/vst3host/InterfacePtr.h"
#include "tools/vst3host/Module.h"
#include "tools/vst3host/ParameterRecord.h"
#include "tools/vst3host/ProcessConfig.h"

namespace vst3host {

// One plug-in instance, brought up and taken down in the order hosts use:
// createInstance for IComponent, initialize with the host context, the edit
// controller asked of the same object (a single component) or else made
// from the controller class the component names, the component handler
// set, and the controller synchronised from the component's state. The
// destructor deactivates when needed, clears the handler, terminates and
// releases. Every refusal that leaves the instance unusable throws
// HostError.
//
// UI-thread calls and process() may come from two threads at once, as in a
// host; the instance adds no locking of its own.
class PluginInstance {
 public:
  PluginInstance(const Module& module, const ClassRecord& effectClass, HostContext& context);
  // The module's first audio effect class.
  PluginInstance(const Module& module, HostContext& context);
  ~PluginInstance();
  PluginInstance(const PluginInstance&) = delete;
  PluginInstance& operator=(const PluginInstance&) = delete;

  Steinberg::Vst::IComponent* Component() const { return mComponent.get(); }
  Steinberg::Vst::IAudioProcessor* Processor() const { return mProcessor.get(); }
  Steinberg::Vst::IEditController* Controller() const { return mController.get(); }
  // Null when the plug-in has no units.
  Steinberg::Vst::IUnitInfo* UnitInfo() const { return mUnitInfo.get(); }
  bool SingleComponent() const { return mSingleComponent; }

  std::vector<ParameterRecord> Parameters() const;
  // The first parameter with flag (kIsBypass, kIsProgramChange).
  std::optional<ParameterRecord> FindParameter(Steinberg::int32 flag) const;
  // The programs of the first program list; empty without one.
  std::vector<std::string> ProgramNames() const;
  std::string ValueText(Steinberg::Vst::ParamID id, Steinberg::Vst::ParamValue normalized) const;

  // The component's state; throws HostError when it refuses.
  std::vector<unsigned char> SaveState();
  // The component's setState, then the controller's setComponentState with
  // the same bytes; answers the component's result.
  Steinberg::tresult LoadState(const std::vector<unsigned char>& bytes);

  // Bus arrangements, bus activation and setupProcessing, while inactive.
  void Setup(const ProcessConfig& config);
  // setActive(1) then setProcessing(1); Deactivate the reverse.
  void Activate();
  void Deactivate();
  bool Active() const { return mActive; }
  const ProcessConfig& Config() const { return mConfig; }

 private:
  void CreateController(const Module& module, HostContext& context);
  void Connect();
  void SyncControllerFromComponent();
  void ArrangeBuses(int channels);
  void Shutdown();

  InterfacePtr<Steinberg::Vst::IComponent> mComponent;
  InterfacePtr<Steinberg::Vst::IAudioProcessor> mProcessor;
  InterfacePtr<Steinberg::Vst::IEditController> mController;
  InterfacePtr<Steinberg::Vst::IUnitInfo> mUnitInfo;
  InterfacePtr<Steinberg::Vst::IConnectionPoint> mComponentConnection;
  InterfacePtr<Steinberg::Vst::IConnectionPoint> mControllerConnection;
  bool mSingleComponent = true;
  bool mActive = false;
  ProcessConfig mConfig;
};

}  // namespace vst3host
