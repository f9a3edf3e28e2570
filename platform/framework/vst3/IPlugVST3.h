#pragma once

#include <atomic>
#include <mutex>
#include <string>
#include <vector>

#include "platform/framework/IPlugBase.h"
#include "platform/framework/IPlugInstanceInfo.h"
#include "platform/framework/vst3/DeferredHostNotices.h"
#include "platform/framework/vst3/HostNoticeCourier.h"
#include "platform/vst3/IAudioProcessor.h"
#include "platform/vst3/IComponent.h"
#include "platform/vst3/IEditController.h"
#include "platform/vst3/IUnitInfo.h"

class IPlugVST3View;

// The VST3 wrapper: the plug-in as one object that is component, audio
// processor and edit controller at once, with its presets as one program
// list of the root unit.
//
// Hosts see the plug-in's parameters under their indices as ids, followed by
// two of the wrapper's own: "Bypass" and the program selector "Preset". The
// audio bus pair is mono or stereo as the channel layouts allow; the plug-in
// always gets NInChannels() inputs and NOutChannels() outputs of doubles,
// missing inputs silent. The saved state is the component's: the plug-in's
// state chunk followed by the bypass flag as a 32-bit little-endian integer.
//
// Threads: hosts call from their UI thread and their audio thread at once.
// Everything that touches parameters, state or processing holds the plug-in
// mutex; calls into the host's component handler are made without it.
//
// Never from inside a host's call: every entry point that runs the plug-in's
// code or changes its values, its state or its editor holds a
// HostCallScope, and what the plug-in has to tell the host meanwhile waits
// in the deferred notices. The host learns it after the call has returned:
// on the editor's next timer tick on the host's run loop while an editor's
// timer runs, else from the module's courier thread (HostNoticeCourier). A
// preset the host chose reaches it only so, as a request to reread every
// value: hosts that take a block's output changes into a cache of their own
// would otherwise never show it.
class IPlugVST3 : public IPlugBase,
                  public Steinberg::Vst::IComponent,
                  public Steinberg::Vst::IAudioProcessor,
                  public Steinberg::Vst::IProcessContextRequirements,
                  public Steinberg::Vst::IEditController,
                  public Steinberg::Vst::IEditController2,
                  public Steinberg::Vst::IUnitInfo,
                  private HostNoticeCourier::Client {
 public:
  using tresult = Steinberg::tresult;
  using int32 = Steinberg::int32;
  using uint32 = Steinberg::uint32;
  using TBool = Steinberg::TBool;
  using ParamID = Steinberg::Vst::ParamID;
  using ParamValue = Steinberg::Vst::ParamValue;

  static constexpr ParamID kBypassParamId = 0x62706173;  // 'bpas'
  static constexpr ParamID kPresetParamId = 0x70727374;  // 'prst'
  // The list and its selector share the id, as hosts expect of a unit's
  // program list.
  static constexpr Steinberg::Vst::ProgramListID kPresetListId = kPresetParamId;

  // The identity as IPlugBase takes it; the instance info carries nothing a
  // plug-in format needs.
  IPlugVST3(const IPlugInstanceInfo& instanceInfo, int nParams, const char* channelIOStr,
            int nPresets, const char* effectName, const char* productName, const char* mfrName,
            int version, int uniqueID, int mfrID, int latency, bool plugDoesMidi,
            bool plugDoesChunks, bool plugIsInst);
  ~IPlugVST3() override;

  bool IsBypassed() const { return mBypassed.load(); }

  // Host notifications: performEdit, beginEdit and endEdit for editor edits;
  // a preset change asks the host to reread every value. Inside a host's
  // call they are kept and told after it (an end only when the host heard
  // its begin); outside, what was kept goes first.
  void InformHostOfParamChange(int idx, double normalizedValue) override;
  void BeginInformHostOfParamChange(int idx) override;
  void EndInformHostOfParamChange(int idx) override;
  void InformHostOfProgramChange() override;

  // For the editor view. The window belongs to one view at a time: the last
  // one attached. Null when no window could be opened.
  void* OpenEditorWindow(const IPlugVST3View* pView, void* pParent);
  void CloseEditorWindow(const IPlugVST3View* pView);
  // Tells the host what was kept while it was inside its calls; the view's
  // timer calls it, on the host's run loop.
  void OnIdle();
  // A view's timer on the host's run loop came and went: while one runs, the
  // courier leaves the kept notices to it.
  void EditorTimerStarted() { ++mEditorTimers; }
  void EditorTimerStopped() { --mEditorTimers; }
  // The context initialize received, with a reference for the caller; null
  // when none.
  Steinberg::FUnknown* AcquireHostContext();

  // FUnknown. Each interface answers with its own sub-object; FUnknown and
  // IPluginBase always with the IComponent one. IConnectionPoint is refused.
  tresult queryInterface(const Steinberg::TUID queryIid, void** obj) override;
  uint32 addRef() override;
  uint32 release() override;

  // IPluginBase, shared by component and controller. A second initialize
  // without terminate is refused and keeps the first context.
  tresult initialize(Steinberg::FUnknown* context) override;
  tresult terminate() override;

  // IComponent
  tresult getControllerClassId(Steinberg::TUID classId) override;
  tresult setIoMode(Steinberg::Vst::IoMode mode) override;
  int32 getBusCount(Steinberg::Vst::MediaType type, Steinberg::Vst::BusDirection dir) override;
  tresult getBusInfo(Steinberg::Vst::MediaType type, Steinberg::Vst::BusDirection dir,
                     int32 index, Steinberg::Vst::BusInfo& bus) override;
  tresult getRoutingInfo(Steinberg::Vst::RoutingInfo& inInfo,
                         Steinberg::Vst::RoutingInfo& outInfo) override;
  tresult activateBus(Steinberg::Vst::MediaType type, Steinberg::Vst::BusDirection dir,
                      int32 index, TBool state) override;
  tresult setActive(TBool state) override;
  // A stream shorter than the state applies what it holds (a value cut off
  // keeps its current one) and fails, as does a missing bypass flag.
  tresult setState(Steinberg::IBStream* state) override;
  tresult getState(Steinberg::IBStream* state) override;

  // IAudioProcessor
  tresult setBusArrangements(Steinberg::Vst::SpeakerArrangement* inputs, int32 numIns,
                             Steinberg::Vst::SpeakerArrangement* outputs, int32 numOuts) override;
  tresult getBusArrangement(Steinberg::Vst::BusDirection dir, int32 index,
                            Steinberg::Vst::SpeakerArrangement& arr) override;
  tresult canProcessSampleSize(int32 symbolicSampleSize) override;
  uint32 getLatencySamples() override;
  // Sizes the buffers, hands rate and block size to the plug-in and resets
  // it. A rate or block size outside ProcessingLimits.h is refused
  // (kInvalidArgument) before anything changes; when memory runs out
  // (kOutOfMemory) the set-up before stays in force.
  tresult setupProcessing(Steinberg::Vst::ProcessSetup& setup) override;
  tresult setProcessing(TBool state) override;
  tresult process(Steinberg::Vst::ProcessData& data) override;
  uint32 getTailSamples() override;

  // IProcessContextRequirements
  uint32 getProcessContextRequirements() override;

  // IEditController
  tresult setComponentState(Steinberg::IBStream* state) override;
  tresult setControllerState(Steinberg::IBStream* state) override;
  tresult getControllerState(Steinberg::IBStream* state) override;
  int32 getParameterCount() override;
  tresult getParameterInfo(int32 paramIndex, Steinberg::Vst::ParameterInfo& info) override;
  tresult getParamStringByValue(ParamID id, ParamValue valueNormalized,
                                Steinberg::Vst::String128 string) override;
  tresult getParamValueByString(ParamID id, Steinberg::TChar* string,
                                ParamValue& valueNormalized) override;
  ParamValue normalizedParamToPlain(ParamID id, ParamValue valueNormalized) override;
  ParamValue plainParamToNormalized(ParamID id, ParamValue plainValue) override;
  ParamValue getParamNormalized(ParamID id) override;
  // Applies the value as a host change does, telling the host nothing in the
  // call; a preset it selects is reported after (see the class comment).
  tresult setParamNormalized(ParamID id, ParamValue value) override;
  tresult setComponentHandler(Steinberg::Vst::IComponentHandler* handler) override;
  Steinberg::IPlugView* createView(Steinberg::FIDString name) override;

  // IEditController2
  tresult setKnobMode(Steinberg::Vst::KnobMode mode) override;
  tresult openHelp(TBool onlyCheck) override;
  tresult openAboutBox(TBool onlyCheck) override;

  // IUnitInfo: one root unit holding the preset list.
  int32 getUnitCount() override;
  tresult getUnitInfo(int32 unitIndex, Steinberg::Vst::UnitInfo& info) override;
  int32 getProgramListCount() override;
  tresult getProgramListInfo(int32 listIndex, Steinberg::Vst::ProgramListInfo& info) override;
  tresult getProgramName(Steinberg::Vst::ProgramListID listId, int32 programIndex,
                         Steinberg::Vst::String128 name) override;
  tresult getProgramInfo(Steinberg::Vst::ProgramListID listId, int32 programIndex,
                         Steinberg::CString attributeId,
                         Steinberg::Vst::String128 attributeValue) override;
  tresult hasProgramPitchNames(Steinberg::Vst::ProgramListID listId, int32 programIndex) override;
  tresult getProgramPitchName(Steinberg::Vst::ProgramListID listId, int32 programIndex,
                              Steinberg::int16 midiPitch, Steinberg::Vst::String128 name) override;
  Steinberg::Vst::UnitID getSelectedUnit() override;
  tresult selectUnit(Steinberg::Vst::UnitID unitId) override;
  tresult getUnitByBus(Steinberg::Vst::MediaType type, Steinberg::Vst::BusDirection dir,
                       int32 busIndex, int32 channel, Steinberg::Vst::UnitID& unitId) override;
  tresult setUnitProgramData(int32 listOrUnitId, int32 programIndex,
                             Steinberg::IBStream* data) override;

 private:
  // What a parameter id stands for.
  enum class ParamKind { kPlug, kBypass, kPreset, kUnknown };

  ParamKind KindOf(ParamID id) const;
  Steinberg::Vst::SpeakerArrangement DefaultArrangement(int channels) const;
  bool HasPresets() const { return NPresets() > 0; }
  int PresetFromNormalized(double normalized) const;
  double PresetToNormalized(int preset) const;

  // The plug-in's channels for one slice of a block.
  struct ChannelBuffers {
    std::vector<std::vector<double>> inputs;
    std::vector<std::vector<double>> outputs;
    std::vector<double*> inputPtrs;
    std::vector<double*> outputPtrs;
  };

  static bool IsSupportedSetup(const Steinberg::Vst::ProcessSetup& setup);
  ChannelBuffers MakeChannelBuffers(int maxFrames) const;
  void RestoreSetup(double sampleRate, int blockSize);
  // A block's program value is applied after its other values.
  void ApplyParameterChanges(Steinberg::Vst::IParameterChanges* pChanges);
  // A value from the host (setParamNormalized or a queued change); true
  // when it changed a parameter of the plug-in.
  bool ApplyHostValue(ParamID id, double normalized);
  bool ApplyPlugParamValue(int idx, double normalized);
  // The host's selection through the controller: restores the preset
  // unless it is current.
  void SelectPreset(int preset);
  // A block's program value, after the block's other values; valuesChanged
  // when those changed the plug-in.
  void SelectPresetInBlock(int preset, bool valuesChanged);
  void ProcessBlock(Steinberg::Vst::ProcessData& data);
  void ReadInputs(const Steinberg::Vst::ProcessData& data, int offset, int frames);
  void WriteOutputs(Steinberg::Vst::ProcessData& data, int offset, int frames);
  void SilenceOutputs(Steinberg::Vst::ProcessData& data);

  Steinberg::Vst::IComponentHandler* AcquireComponentHandler();
  // Outside any host call, with the mutex free.
  void DeliverDeferredNotices();
  void TellKeptEdits(const std::vector<DeferredHostNotices::Edit>& edits);
  // HostNoticeCourier::Client
  bool HasNoticesForCourier() const override;
  void DeliverFromCourier() override;
  void NotifyProgramChange();
  bool ProgramNamesChanged();

  std::atomic<uint32> mRefCount{1};
  bool mInitialized = false;
  Steinberg::FUnknown* mHostContext = nullptr;

  // Guards the handler pointer; never held while calling the host.
  std::mutex mHandlerLock;
  Steinberg::Vst::IComponentHandler* mComponentHandler = nullptr;
  std::atomic<bool> mHasHandler{false};

  Steinberg::Vst::SpeakerArrangement mInputArrangement;
  Steinberg::Vst::SpeakerArrangement mOutputArrangement;
  std::atomic<bool> mBypassed{false};
  // The preset names the host last heard of.
  std::vector<std::string> mReportedPresetNames;
  // Under the mutex.
  DeferredHostNotices mDeferredNotices;
  // Set whenever a notice is kept, so that the editor's timer and the
  // courier find nothing to tell without taking the plug-in mutex from the
  // audio thread.
  std::atomic<bool> mNoticesKept{false};
  std::atomic<int> mEditorTimers{0};
  // The preset the host selected through the controller that no block's
  // program value has carried yet, or -1. Under the mutex.
  int mSelectionAwaitingBlock = -1;

  // Sized by setupProcessing so that process allocates nothing; no block
  // is processed while mMaxFrames is 0.
  int mMaxFrames = 0;
  ChannelBuffers mBuffers;

  std::atomic<const IPlugVST3View*> mWindowOwner{nullptr};
};
