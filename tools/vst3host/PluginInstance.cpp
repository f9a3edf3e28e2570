/*
 * Brings one plug-in up and down. The constructor creates and initialises the component, gets or
 * makes the edit controller, connects the two when both offer connection points, sets the host
 * context as component handler, and copies the component's state into the controller. Shutdown
 * undoes these steps in reverse, both for the destructor and for a constructor that fails partway.
 * Setup only works while inactive and records the configuration that Activate and the renderer
 * rely on. Parameters, ProgramNames, ValueText, SaveState and LoadState each call the component or
 * the controller directly.
 */
#include "tools/vst3host/PluginInstance.h"

#include "tools/vst3host/HostError.h"
#include "tools/vst3host/HostText.h"
#include "tools/vst3host/MemoryStream.h"

using namespace Steinberg;

namespace vst3host {

namespace {

template <class T>
InterfacePtr<T> Create(const Module& module, const char* cid) {
  void* pObject = nullptr;
  if (module.Factory()->createInstance(cid, T::iid, &pObject) != kResultOk || !pObject) {
    return {};
  }
  return InterfacePtr<T>::Adopt(static_cast<T*>(pObject));
}

// Any count other than 1 gives stereo; Setup has already limited channels to 1 or 2.
Vst::SpeakerArrangement ArrangementFor(int channels) {
  return channels == 1 ? Vst::SpeakerArr::kMono : Vst::SpeakerArr::kStereo;
}

}  // namespace

PluginInstance::PluginInstance(const Module& module, HostContext& context)
    : PluginInstance(module, module.AudioEffectClass(), context) {}

PluginInstance::PluginInstance(const Module& module, const ClassRecord& effectClass,
                               HostContext& context) {
  mComponent = Create<Vst::IComponent>(module, effectClass.info.cid);
  if (!mComponent) throw HostError("the factory cannot create " + effectClass.Name());
  if (mComponent->initialize(context.Unknown()) != kResultOk) {
    // A component that failed to initialise is released without terminate.
    mComponent.Reset();
    throw HostError(effectClass.Name() + " refuses to initialize");
  }
  // From here the component is initialised, so every failure first goes through Shutdown, which
  // terminates and releases whatever exists so far, and only then is rethrown.
  try {
    mProcessor = InterfacePtr<Vst::IAudioProcessor>::Query(mComponent.get());
    if (!mProcessor) throw HostError(effectClass.Name() + " is no audio processor");
    CreateController(module, context);
    // Asked of the controller, not the component; a null result is kept, and ProgramNames then
    // returns an empty list.
    mUnitInfo = InterfacePtr<Vst::IUnitInfo>::Query(mController.get());
    // The host context doubles as the component handler; Shutdown clears it before the controller
    // is terminated.
    mController->setComponentHandler(static_cast<Vst::IComponentHandler*>(&context));
    SyncControllerFromComponent();
  } catch (...) {
    Shutdown();
    throw;
  }
}

PluginInstance::~PluginInstance() { Shutdown(); }

void PluginInstance::CreateController(const Module& module, HostContext& context) {
  // A component that is its own IEditController is a single component: the one object serves both
  // roles, so it is not initialised a second time, nothing is connected, and Shutdown terminates
  // it only once.
  mController = InterfacePtr<Vst::IEditController>::Query(mComponent.get());
  if (mController) return;
  mSingleComponent = false;
  TUID controllerCid{};
  if (mComponent->getControllerClassId(controllerCid) != kResultOk) {
    throw HostError("the plug-in has no edit controller");
  }
  mController = Create<Vst::IEditController>(module, controllerCid);
  if (!mController) throw HostError("the factory cannot create the edit controller");
  // A controller that failed to initialise is released without terminate, like the component
  // above.
  if (mController->initialize(context.Unknown()) != kResultOk) {
    mController.Reset();
    throw HostError("the edit controller refuses to initialize");
  }
  Connect();
}

// The two sides are connected to each other only when both offer IConnectionPoint; when one is
// missing, neither pointer is kept, so Shutdown has nothing to disconnect.
void PluginInstance::Connect() {
  mComponentConnection = InterfacePtr<Vst::IConnectionPoint>::Query(mComponent.get());
  mControllerConnection = InterfacePtr<Vst::IConnectionPoint>::Query(mController.get());
  if (!mComponentConnection || !mControllerConnection) {
    mComponentConnection.Reset();
    mControllerConnection.Reset();
    return;
  }
  mComponentConnection->connect(mControllerConnection.get());
  mControllerConnection->connect(mComponentConnection.get());
}

// The controller reads the state from a fresh stream of the same bytes, so it starts at the
// beginning; a component that gives no state leaves the controller as it is.
void PluginInstance::SyncControllerFromComponent() {
  MemoryStream stream;
  if (mComponent->getState(&stream) != kResultOk) return;
  MemoryStream copy(stream.Bytes());
  mController->setComponentState(&copy);
}

// Each step tests its own pointer or flag, so this also works after a constructor that stopped
// partway, and a second call finds nothing left to do. The controller is terminated before the
// component, and only when it is a separate object.
void PluginInstance::Shutdown() {
  if (mActive) Deactivate();
  if (mController) mController->setComponentHandler(nullptr);
  if (mComponentConnection) {
    // Testing one side is enough, because Connect keeps either both connection points or neither.
    mComponentConnection->disconnect(mControllerConnection.get());
    mControllerConnection->disconnect(mComponentConnection.get());
  }
  mComponentConnection.Reset();
  mControllerConnection.Reset();
  mUnitInfo.Reset();
  if (mController && !mSingleComponent) mController->terminate();
  mController.Reset();
  mProcessor.Reset();
  if (mComponent) mComponent->terminate();
  mComponent.Reset();
}

// Reads every parameter from index 0 up to getParameterCount; a single refused index throws rather
// than returning a shorter list. The fixed String128 fields are converted to UTF-8.
std::vector<ParameterRecord> PluginInstance::Parameters() const {
  std::vector<ParameterRecord> records;
  const int32 count = mController->getParameterCount();
  for (int32 i = 0; i < count; ++i) {
    Vst::ParameterInfo info{};
    if (mController->getParameterInfo(i, info) != kResultOk) {
      throw HostError("getParameterInfo refuses index " + std::to_string(i));
    }
    ParameterRecord record;
    record.id = info.id;
    record.title = ToUtf8(info.title, Vst::kString128Units);
    record.shortTitle = ToUtf8(info.shortTitle, Vst::kString128Units);
    record.units = ToUtf8(info.units, Vst::kString128Units);
    record.stepCount = info.stepCount;
    record.defaultValue = info.defaultNormalizedValue;
    record.unitId = info.unitId;
    record.flags = info.flags;
    records.push_back(record);
  }
  return records;
}

// Calls Parameters each time, so the whole list is read again; the first record in index order
// whose flags contain flag is returned.
std::optional<ParameterRecord> PluginInstance::FindParameter(int32 flag) const {
  for (const ParameterRecord& record : Parameters()) {
    if (record.Has(flag)) return record;
  }
  return std::nullopt;
}

std::vector<std::string> PluginInstance::ProgramNames() const {
  std::vector<std::string> names;
  Vst::ProgramListInfo list{};
  // Only program list 0 is read; without IUnitInfo, without any list, or when its info is refused,
  // the result is empty.
  if (!mUnitInfo || mUnitInfo->getProgramListCount() < 1 ||
      mUnitInfo->getProgramListInfo(0, list) != kResultOk) {
    return names;
  }
  for (int32 i = 0; i < list.programCount; ++i) {
    Vst::String128 name{};
    // A refused name becomes an empty string, so names keeps exactly one entry for each program
    // index.
    if (mUnitInfo->getProgramName(list.id, i, name) != kResultOk) name[0] = 0;
    names.push_back(ToUtf8(name, Vst::kString128Units));
  }
  return names;
}

std::string PluginInstance::ValueText(Vst::ParamID id, Vst::ParamValue normalized) const {
  Vst::String128 text{};
  // A refusal also gives an empty string, which callers cannot tell apart from an empty text.
  if (mController->getParamStringByValue(id, normalized, text) != kResultOk) return "";
  return ToUtf8(text, Vst::kString128Units);
}

std::vector<unsigned char> PluginInstance::SaveState() {
  MemoryStream stream;
  if (mComponent->getState(&stream) != kResultOk) {
    throw HostError("the plug-in refuses to save its state");
  }
  return stream.Bytes();
}

tresult PluginInstance::LoadState(const std::vector<unsigned char>& bytes) {
  MemoryStream stream(bytes);
  // The component's result is returned even when it failed, and the controller is given the bytes
  // in either case.
  const tresult result = mComponent->setState(&stream);
  // The controller reads the same bytes from a stream of its own, from the
  // start.
  MemoryStream copy(bytes);
  mController->setComponentState(&copy);
  return result;
}

// Asks for the same arrangement, mono or stereo, on the main input when there is one and on the
// main output, then activates those buses. Example: with channels 2 and no input bus, the request
// is no inputs and one stereo output.
void PluginInstance::ArrangeBuses(int channels) {
  const bool hasInput = mComponent->getBusCount(Vst::kAudio, Vst::kInput) > 0;
  const bool hasOutput = mComponent->getBusCount(Vst::kAudio, Vst::kOutput) > 0;
  if (!hasOutput) throw HostError("the plug-in has no audio output");
  Vst::SpeakerArrangement input = ArrangementFor(channels);
  Vst::SpeakerArrangement output = ArrangementFor(channels);
  if (mProcessor->setBusArrangements(&input, hasInput ? 1 : 0, &output, 1) != kResultTrue) {
    // Refused: the plug-in adapted to what it can do; accept that if the
    // channel counts still match.
    Vst::SpeakerArrangement offered = 0;
    // Only the output's channel count is compared. If getBusArrangement fails, offered stays 0,
    // which has no channels, so the call throws.
    mProcessor->getBusArrangement(Vst::kOutput, 0, offered);
    if (Vst::SpeakerArr::ChannelCount(offered) != channels) {
      throw HostError("the plug-in does not take " + std::to_string(channels) + " channel(s)");
    }
  }
  // Only bus 0 in each direction is activated here.
  if (hasInput) mComponent->activateBus(Vst::kAudio, Vst::kInput, 0, 1);
  mComponent->activateBus(Vst::kAudio, Vst::kOutput, 0, 1);
}

// The checks throw before setupProcessing is called, but ArrangeBuses may already have changed the
// buses by then. mConfig is replaced only after every step has succeeded, so Config keeps the last
// set-up that worked.
void PluginInstance::Setup(const ProcessConfig& config) {
  if (mActive) throw HostError("set-up needs an inactive plug-in");
  if (config.channels < 1 || config.channels > 2) {
    throw HostError("only mono and stereo are supported, not " + std::to_string(config.channels) +
                    " channels");
  }
  ArrangeBuses(config.channels);
  if (mProcessor->canProcessSampleSize(config.SymbolicSampleSize()) != kResultTrue) {
    throw HostError(config.doublePrecision ? "the plug-in cannot process 64-bit samples"
                                           : "the plug-in cannot process 32-bit samples");
  }
  // Asked once before activation, as hosts do; this host supplies no
  // process context either way.
  if (auto requirements = InterfacePtr<Vst::IProcessContextRequirements>::Query(mComponent.get())) {
    requirements->getProcessContextRequirements();
  }
  Vst::ProcessSetup setup{config.processMode, config.SymbolicSampleSize(), config.maxBlockSize,
                          config.sampleRate};
  if (mProcessor->setupProcessing(setup) != kResultOk) {
    throw HostError("the plug-in refuses setupProcessing at " + std::to_string(config.sampleRate) +
                    " Hz, block " + std::to_string(config.maxBlockSize));
  }
  mConfig = config;
}

// A call while already active does nothing. mActive becomes true as soon as setActive succeeds,
// and the result of setProcessing is not checked.
void PluginInstance::Activate() {
  if (mActive) return;
  if (mComponent->setActive(1) != kResultOk) throw HostError("the plug-in refuses setActive");
  mActive = true;
  mProcessor->setProcessing(1);
}

// The reverse of Activate; the results of both calls are ignored, and the instance counts as
// inactive afterwards.
void PluginInstance::Deactivate() {
  if (!mActive) return;
  mProcessor->setProcessing(0);
  mComponent->setActive(0);
  mActive = false;
}

}  // namespace vst3host
