/*
 * Implements one VST3 object that is at once component, audio processor, edit controller and unit
 * info, on top of IPlugBase. Host calls that may change the plug-in open a HostCallScope and take
 * mMutex. process applies the block's parameter changes, then copies audio through the plug-in's
 * own double buffers in chunks of at most mMaxFrames. While a thread is inside a host call, edits
 * and program changes meant for the host are kept in mDeferredNotices; OnIdle, the courier thread
 * or the next notice made outside a call delivers them. initialize enlists the object with
 * HostNoticeCourier, terminate and the destructor dismiss it, and process outputs silence until a
 * setupProcessing has succeeded.
 */
#include "platform/framework/vst3/IPlugVST3.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <new>

#include "platform/framework/ByteChunk.h"
#include "platform/framework/HostSamples.h"
#include "platform/framework/editor/IGraphics.h"
#include "platform/framework/IMutexLock.h"
#include "platform/framework/ProcessingLimits.h"
#include "platform/framework/vst3/HostCallScope.h"
#include "platform/framework/vst3/IPlugVST3View.h"
#include "platform/vst3/IBStream.h"
#include "platform/vst3/IConnectionPoint.h"
#include "platform/vst3/IParameterChanges.h"
#include "platform/vst3/IPlugView.h"
#include "platform/vst3/Text.h"

using namespace Steinberg;
namespace Vst = Steinberg::Vst;

namespace {

// Every name here reaches the host through CopyUtf8ToUtf16; kOnText and kOffText are also the
// exact texts getParamValueByString accepts for bypass.
constexpr const char* kBypassTitle = "Bypass";
constexpr const char* kPresetTitle = "Preset";
constexpr const char* kPresetListName = "Factory Presets";
constexpr const char* kRootUnitName = "Root";
constexpr const char* kInputBusName = "Input";
constexpr const char* kOutputBusName = "Output";
constexpr const char* kOffText = "off";
constexpr const char* kOnText = "on";
// Host texts end at their 0; this only bounds a missing one.
constexpr int kMaxHostTextUnits = 1024;

// Host streams may deliver or take fewer bytes per call than asked.
int ReadFully(IBStream* pStream, unsigned char* pDest, int size) {
  // Returns the bytes read, stopping at the first error or empty read: for 16 bytes asked, reads
  // of 10 and then 0 return 10. std::min keeps a stream that reports more than it was asked from
  // pushing done past size.
  int done = 0;
  while (done < size) {
    int32 got = 0;
    if (pStream->read(pDest + done, size - done, &got) != kResultOk || got <= 0) break;
    done += std::min(got, size - done);
  }
  return done;
}

// True only when every byte went out; an error or a zero-byte write ends the loop early and the
// result is false.
bool WriteFully(IBStream* pStream, unsigned char* pSource, int size) {
  int done = 0;
  while (done < size) {
    int32 wrote = 0;
    if (pStream->write(pSource + done, size - done, &wrote) != kResultOk || wrote <= 0) break;
    done += std::min(wrote, size - done);
  }
  return done == size;
}

// Shared by canProcessSampleSize, setupProcessing and process, so all three accept the same two
// sample sizes.
bool IsLegalSampleSize(int32 symbolicSampleSize) {
  return symbolicSampleSize == Vst::kSample32 || symbolicSampleSize == Vst::kSample64;
}

}  // namespace

// Bus layouts start from the plug-in's channel counts, and the store of kept notices gets one
// entry per plug-in parameter.
IPlugVST3::IPlugVST3(const IPlugInstanceInfo& /*instanceInfo*/, int nParams,
                     const char* channelIOStr, int nPresets, const char* effectName,
                     const char* productName, const char* mfrName, int version, int uniqueID,
                     int mfrID, int latency, bool plugDoesMidi, bool plugDoesChunks,
                     bool plugIsInst)
    : IPlugBase(nParams, channelIOStr, nPresets, effectName, productName, mfrName, version,
                uniqueID, mfrID, latency, plugDoesMidi, plugDoesChunks, plugIsInst),
      mInputArrangement(DefaultArrangement(NInChannels())),
      mOutputArrangement(DefaultArrangement(NOutChannels())),
      mDeferredNotices(NParams()) {}

IPlugVST3::~IPlugVST3() {
  // A host that releases the plug-in without terminating it.
  HostNoticeCourier::Dismiss(this);
  // After terminate both pointers are null; these releases matter only for a host that skipped
  // terminate.
  if (mComponentHandler) mComponentHandler->release();
  if (mHostContext) mHostContext->release();
}

// ---- Parameter ids

IPlugVST3::ParamKind IPlugVST3::KindOf(ParamID id) const {
  // Ids below NParams() are plug-in parameters. The preset id reads as unknown when there are no
  // presets, so every switch below refuses it then.
  if (id < static_cast<ParamID>(NParams())) return ParamKind::kPlug;
  if (id == kBypassParamId) return ParamKind::kBypass;
  if (id == kPresetParamId && HasPresets()) return ParamKind::kPreset;
  return ParamKind::kUnknown;
}

// Maps to an index by even slices: with 4 presets, 0.6 gives floor(2.4) = 2, and 1.0 gives
// floor(4) = 4, capped at 3. Zero, negatives and NaN all fail the test and give preset 0.
int IPlugVST3::PresetFromNormalized(double normalized) const {
  const int count = NPresets();
  if (!(normalized > 0.0)) return 0;
  return std::min(count - 1, static_cast<int>(std::floor(normalized * count)));
}

// The inverse by steps of 1/(count-1): with 4 presets, preset 2 gives 2/3, which
// PresetFromNormalized turns back into floor(2.67) = 2. With one preset or none the value is
// always 0.
double IPlugVST3::PresetToNormalized(int preset) const {
  const int steps = NPresets() - 1;
  if (steps < 1) return 0.0;
  return std::clamp(static_cast<double>(preset) / steps, 0.0, 1.0);
}

// ---- FUnknown

tresult IPlugVST3::queryInterface(const TUID queryIid, void** obj) {
  // One object answers for every interface. FUnknown and IPluginBase resolve to the IComponent
  // base, so asking for either yields the same pointer. *obj is nulled on failure, and each
  // success adds a reference the caller must release.
  if (!obj) return kInvalidArgument;
  void* pInterface = nullptr;
  if (SameUid(queryIid, FUnknown::iid) || SameUid(queryIid, IPluginBase::iid) ||
      SameUid(queryIid, Vst::IComponent::iid)) {
    pInterface = static_cast<Vst::IComponent*>(this);
  } else if (SameUid(queryIid, Vst::IAudioProcessor::iid)) {
    pInterface = static_cast<Vst::IAudioProcessor*>(this);
  } else if (SameUid(queryIid, Vst::IProcessContextRequirements::iid)) {
    pInterface = static_cast<Vst::IProcessContextRequirements*>(this);
  } else if (SameUid(queryIid, Vst::IEditController::iid)) {
    pInterface = static_cast<Vst::IEditController*>(this);
  } else if (SameUid(queryIid, Vst::IEditController2::iid)) {
    pInterface = static_cast<Vst::IEditController2*>(this);
  } else if (SameUid(queryIid, Vst::IUnitInfo::iid)) {
    pInterface = static_cast<Vst::IUnitInfo*>(this);
  }
  *obj = pInterface;
  if (!pInterface) return kNoInterface;
  addRef();
  return kResultOk;
}

// The count starts from whatever mRefCount is initialised to; every queryInterface success adds to
// it.
uint32 IPlugVST3::addRef() { return ++mRefCount; }

uint32 IPlugVST3::release() {
  // The count is kept in a local because once it reaches zero the object is deleted and its
  // members must not be read.
  const uint32 count = --mRefCount;
  if (count == 0) delete this;
  return count;
}

// ---- IPluginBase

tresult IPlugVST3::initialize(FUnknown* context) {
  const HostCallScope scope;
  // A second initialize without terminate is refused and keeps the first context.
  if (mInitialized) return kResultFalse;
  // The new context is referenced before the old one is released, so passing the same pointer
  // again cannot free it.
  if (context) context->addRef();
  if (mHostContext) mHostContext->release();
  mHostContext = context;
  IMutexLock lock(&mMutex);
  mInputArrangement = DefaultArrangement(NInChannels());
  mOutputArrangement = DefaultArrangement(NOutChannels());
  mReportedPresetNames.clear();
  // A snapshot of the preset names the host first learns; ProgramNamesChanged compares against it
  // to tell when a program list change must be reported.
  for (int i = 0; i < NPresets(); ++i) mReportedPresetNames.push_back(GetPresetName(i));
  mInitialized = true;
  // Enlisted last, once the object is initialized, so the courier never finds a half-made one.
  HostNoticeCourier::Enlist(this);
  return kResultOk;
}

tresult IPlugVST3::terminate() {
  const HostCallScope scope;
  // Dismissed first: once Dismiss returns, the courier no longer calls DeliverFromCourier, so it
  // cannot use the handler cleared next. setComponentHandler opens its own nested scope.
  HostNoticeCourier::Dismiss(this);
  setComponentHandler(nullptr);
  if (mHostContext) mHostContext->release();
  mHostContext = nullptr;
  mInitialized = false;
  return kResultOk;
}

FUnknown* IPlugVST3::AcquireHostContext() {
  // The caller gets its own reference and must release it; the result is null outside initialize
  // and terminate.
  if (mHostContext) mHostContext->addRef();
  return mHostContext;
}

// ---- IComponent: buses

Vst::SpeakerArrangement IPlugVST3::DefaultArrangement(int channels) const {
  // Zero or fewer channels give an empty bus, one gives mono, and every other count, even one
  // above two, gives stereo.
  if (channels <= 0) return Vst::SpeakerArr::kEmpty;
  return channels == 1 ? Vst::SpeakerArr::kMono : Vst::SpeakerArr::kStereo;
}

// A single-component plug-in has no separate controller class.
tresult IPlugVST3::getControllerClassId(TUID /*classId*/) { return kNotImplemented; }

tresult IPlugVST3::setIoMode(Vst::IoMode /*mode*/) { return kNotImplemented; }

int32 IPlugVST3::getBusCount(Vst::MediaType type, Vst::BusDirection dir) {
  // Only audio buses exist, at most one in each direction; event buses and unknown directions
  // count zero.
  if (type != Vst::kAudio) return 0;
  if (dir == Vst::kInput) return NInChannels() > 0 ? 1 : 0;
  if (dir == Vst::kOutput) return NOutChannels() > 0 ? 1 : 0;
  return 0;
}

tresult IPlugVST3::getBusInfo(Vst::MediaType type, Vst::BusDirection dir, int32 index,
                              Vst::BusInfo& bus) {
  // The check goes through getBusCount, so wrong media types and directions are refused along with
  // wrong indices.
  if (index < 0 || index >= getBusCount(type, dir)) return kInvalidArgument;
  IMutexLock lock(&mMutex);
  const bool input = dir == Vst::kInput;
  bus.mediaType = type;
  bus.direction = dir;
  // The count follows the arrangement, which setBusArrangements may have changed since initialize.
  bus.channelCount =
      Vst::SpeakerArr::ChannelCount(input ? mInputArrangement : mOutputArrangement);
  CopyUtf8ToUtf16(input ? kInputBusName : kOutputBusName, bus.name, Vst::kString128Units);
  bus.busType = Vst::kMain;
  bus.flags = Vst::BusInfo::kDefaultActive;
  return kResultOk;
}

tresult IPlugVST3::getRoutingInfo(Vst::RoutingInfo& /*inInfo*/, Vst::RoutingInfo& /*outInfo*/) {
  return kNotImplemented;
}

// An inactive bus still gets buffers (perhaps null ones), which process
// copes with, so there is nothing to keep.
tresult IPlugVST3::activateBus(Vst::MediaType type, Vst::BusDirection dir, int32 index,
                               TBool /*state*/) {
  // Only checks that the bus exists; the state itself is dropped.
  return index >= 0 && index < getBusCount(type, dir) ? kResultOk : kInvalidArgument;
}

tresult IPlugVST3::setActive(TBool state) {
  const HostCallScope scope;
  IMutexLock lock(&mMutex);
  // Activation and deactivation both reach OnActivate, under the plug-in's lock.
  OnActivate(state != 0);
  return kResultOk;
}

// ---- IComponent: saved state

tresult IPlugVST3::getState(IBStream* state) {
  if (!state) return kInvalidArgument;
  const HostCallScope scope;
  IMutexLock lock(&mMutex);
  ByteChunk chunk;
  // The stream holds the serialized parameters followed by one 32-bit bypass flag, the order
  // setState reads back. If serializing fails, nothing is written.
  if (!SerializeState(chunk)) return kResultFalse;
  chunk.PutInt32(IsBypassed() ? 1 : 0);
  return WriteFully(state, chunk.GetBytes(), chunk.Size()) ? kResultOk : kResultFalse;
}

tresult IPlugVST3::setState(IBStream* state) {
  if (!state) return kInvalidArgument;
  const HostCallScope scope;
  IMutexLock lock(&mMutex);
  ByteChunk current;
  // The current state both sizes the read and supplies the bytes a short stream lacks. A stream
  // longer than the current serialization has only its next four bytes read, as the flag.
  SerializeState(current);
  ByteChunk chunk = current;
  const int size = chunk.Size();
  const int got = ReadFully(state, chunk.GetBytes(), size);
  if (got < size) {
    // Keep a value the stream cut short whole, rather than mixing the bytes
    // of two doubles into a third.
    const int whole = got - got % static_cast<int>(sizeof(double));
    std::memcpy(chunk.GetBytes() + whole, current.GetBytes() + whole,
                static_cast<size_t>(size - whole));
  }
  UnserializeState(chunk, 0);

  ByteChunk flag;
  flag.Resize(4);
  // A missing flag leaves the bypass state as it was and makes the call return kResultFalse,
  // although the parameter values were already applied.
  const bool haveFlag = ReadFully(state, flag.GetBytes(), flag.Size()) == flag.Size();
  if (haveFlag) {
    int32_t bypass = 0;
    flag.GetInt32(&bypass, 0);
    mBypassed = bypass != 0;
  }
  // The parameters changed even when the flag is missing.
  RedrawParamControls();
  return haveFlag ? kResultOk : kResultFalse;
}

// ---- IAudioProcessor: set-up

tresult IPlugVST3::setBusArrangements(Vst::SpeakerArrangement* inputs, int32 numIns,
                                      Vst::SpeakerArrangement* outputs, int32 numOuts) {
  // Negative counts are malformed. More than one bus is refused because getBusCount reports at
  // most one in each direction.
  if (numIns < 0 || numOuts < 0) return kInvalidArgument;
  if (numIns > 1 || numOuts > 1) return kResultFalse;
  const HostCallScope scope;
  // -1 stands for no bus given, which makes the layout fail the first test and fall to the search
  // below.
  const int inChannels = numIns == 1 && inputs ? Vst::SpeakerArr::ChannelCount(inputs[0]) : -1;
  const int outChannels =
      numOuts == 1 && outputs ? Vst::SpeakerArr::ChannelCount(outputs[0]) : -1;
  IMutexLock lock(&mMutex);
  if (inChannels >= 0 && outChannels >= 0 && LegalIO(inChannels, outChannels)) {
    mInputArrangement = inputs[0];
    mOutputArrangement = outputs[0];
    // Accepted only when both buses are given and their channel counts form a pair LegalIO allows.
    return kResultTrue;
  }
  // Refused: offer the layout nearest to the track's output, then the input.
  const int wanted = outChannels >= 0 ? outChannels : inChannels;
  for (int i = 0; i < NChannelIO(); ++i) {
    int in = 0, out = 0;
    GetChannelIO(i, &in, &out);
    if (out == wanted || in == wanted || i == NChannelIO() - 1) {
      mInputArrangement = DefaultArrangement(in);
      mOutputArrangement = DefaultArrangement(out);
      break;
    }
  }
  return kResultFalse;
}

tresult IPlugVST3::getBusArrangement(Vst::BusDirection dir, int32 index,
                                     Vst::SpeakerArrangement& arr) {
  if (index < 0 || index >= getBusCount(Vst::kAudio, dir)) return kInvalidArgument;
  IMutexLock lock(&mMutex);
  arr = dir == Vst::kInput ? mInputArrangement : mOutputArrangement;
  return kResultTrue;
}

tresult IPlugVST3::canProcessSampleSize(int32 symbolicSampleSize) {
  return IsLegalSampleSize(symbolicSampleSize) ? kResultTrue : kResultFalse;
}

// A negative latency is reported as zero rather than wrapping to a huge unsigned value.
uint32 IPlugVST3::getLatencySamples() { return static_cast<uint32>(std::max(GetLatency(), 0)); }

// No tail is reported; the plug-in asks for no process context (a requirement mask of 0).
uint32 IPlugVST3::getTailSamples() { return Vst::kNoTail; }

uint32 IPlugVST3::getProcessContextRequirements() { return 0; }

tresult IPlugVST3::setupProcessing(Vst::ProcessSetup& setup) {
  // A wrong sample size gives kResultFalse and an unsupported rate or block size gives
  // kInvalidArgument, both before anything changes.
  if (!IsLegalSampleSize(setup.symbolicSampleSize)) return kResultFalse;
  if (!IsSupportedSetup(setup)) return kInvalidArgument;
  const HostCallScope scope;
  IMutexLock lock(&mMutex);
  // Saved so that RestoreSetup can go back to them if allocation fails below.
  const double previousRate = GetSampleRate();
  const int previousBlockSize = GetBlockSize();
  try {
    // Made aside and swapped in last, so that a failure leaves the buffers
    // of the set-up before.
    ChannelBuffers buffers = MakeChannelBuffers(setup.maxSamplesPerBlock);
    // Rate and block size are set before Reset, so the plug-in resets at the new set-up.
    SetSampleRate(setup.sampleRate);
    SetBlockSize(setup.maxSamplesPerBlock);
    Reset();
    mBuffers = std::move(buffers);
    // mMaxFrames changes only once everything else has worked; process uses it both as the chunk
    // size and as proof that a set-up succeeded.
    mMaxFrames = setup.maxSamplesPerBlock;
  } catch (const std::bad_alloc&) {
    RestoreSetup(previousRate, previousBlockSize);
    return kOutOfMemory;
  }
  return kResultOk;
}

bool IPlugVST3::IsSupportedSetup(const Vst::ProcessSetup& setup) {
  return IsSupportedSampleRate(setup.sampleRate) && IsSupportedBlockSize(setup.maxSamplesPerBlock);
}

IPlugVST3::ChannelBuffers IPlugVST3::MakeChannelBuffers(int maxFrames) const {
  // Each channel gets a vector of maxFrames doubles. The pointer arrays point into those vectors,
  // and moving a std::vector keeps its storage, so they stay valid after the move into mBuffers.
  const auto frames = static_cast<size_t>(maxFrames);
  ChannelBuffers buffers;
  buffers.inputs.assign(static_cast<size_t>(NInChannels()), std::vector<double>(frames));
  buffers.outputs.assign(static_cast<size_t>(NOutChannels()), std::vector<double>(frames));
  for (auto& buffer : buffers.inputs) buffers.inputPtrs.push_back(buffer.data());
  for (auto& buffer : buffers.outputs) buffers.outputPtrs.push_back(buffer.data());
  return buffers;
}

// A Reset that ran out of memory may have left the plug-in partly at the
// refused set-up, so it is reset at the one before; that needs no memory the
// plug-in did not already hold for it. Without a set-up before, or should
// even that fail, no block is processed until a set-up succeeds.
void IPlugVST3::RestoreSetup(double sampleRate, int blockSize) {
  SetSampleRate(sampleRate);
  SetBlockSize(blockSize);
  // mMaxFrames still holds the earlier set-up's value here, since setupProcessing assigns it only
  // on success; below 1 there was no earlier set-up to reset at.
  if (mMaxFrames < 1) return;
  try {
    Reset();
  } catch (const std::bad_alloc&) {
    // Zero makes process output silence until a later setupProcessing succeeds.
    mMaxFrames = 0;
  }
}

// Nothing is kept for the processing state; process runs the same either way.
tresult IPlugVST3::setProcessing(TBool /*state*/) { return kResultOk; }

// ---- IAudioProcessor: blocks

tresult IPlugVST3::process(Vst::ProcessData& data) {
  const HostCallScope scope;
  IMutexLock lock(&mMutex);
  // Applied before the checks below, so a block with no samples or outputs still delivers
  // parameter changes.
  ApplyParameterChanges(data.inputParameterChanges);
  if (data.numSamples < 1 || data.numOutputs < 1 || !data.outputs) return kResultOk;
  if (!IsLegalSampleSize(data.symbolicSampleSize)) return kInvalidArgument;
  // Nothing may be processed before the first set-up sized the buffers and
  // reset the plug-in.
  if (mMaxFrames < 1) {
    SilenceOutputs(data);
    return kResultOk;
  }
  ProcessBlock(data);
  return kResultOk;
}

void IPlugVST3::ApplyParameterChanges(Vst::IParameterChanges* pChanges) {
  // A preset selection is held back until every other value in the block is applied, so the preset
  // wins. valuesChanged tells SelectPresetInBlock whether any of those values actually moved a
  // parameter.
  if (!pChanges) return;
  const int32 count = pChanges->getParameterCount();
  int program = -1;
  bool valuesChanged = false;
  for (int32 i = 0; i < count; ++i) {
    Vst::IParamValueQueue* pQueue = pChanges->getParameterData(i);
    if (!pQueue) continue;
    const int32 points = pQueue->getPointCount();
    int32 offset = 0;
    ParamValue value = 0.0;
    // The block is processed whole, so the last point holds for all of it.
    if (points < 1 || pQueue->getPoint(points - 1, offset, value) != kResultOk) continue;
    const ParamID id = pQueue->getParameterId();
    if (KindOf(id) == ParamKind::kPreset) {
      program = PresetFromNormalized(value);
    } else if (ApplyHostValue(id, value)) {
      valuesChanged = true;
    }
  }
  // When several preset points arrive, the last one seen is the one selected.
  if (program >= 0) SelectPresetInBlock(program, valuesChanged);
}

bool IPlugVST3::ApplyHostValue(ParamID id, double normalized) {
  // Returns true only when a plug-in parameter changed. Bypass is set at 0.5 and above; preset
  // selection goes through SelectPreset, which also tells the host.
  switch (KindOf(id)) {
    case ParamKind::kPlug:
      return ApplyPlugParamValue(static_cast<int>(id), normalized);
    case ParamKind::kBypass:
      mBypassed = normalized >= 0.5;
      break;
    case ParamKind::kPreset:
      SelectPreset(PresetFromNormalized(normalized));
      break;
    case ParamKind::kUnknown:
      break;
  }
  return false;
}

bool IPlugVST3::ApplyPlugParamValue(int idx, double normalized) {
  IMutexLock lock(&mMutex);
  IParam* pParam = GetParam(idx);
  // A value the parameter already holds is not applied again: hosts resend
  // unchanged values, and some changes restart a stage.
  if (pParam->FromNormalized(normalized) == pParam->Value()) return false;
  pParam->SetNormalized(normalized);
  OnParamChange(idx);
  // The editor receives the value the parameter now holds, read back after SetNormalized.
  if (mGraphics) mGraphics->SetParameterFromPlug(idx, pParam->GetNormalized(), true);
  return true;
}

void IPlugVST3::SelectPreset(int preset) {
  bool applied;
  {
    IMutexLock lock(&mMutex);
    // Selecting the current preset changes nothing and tells the host nothing.
    if (preset == GetCurrentPresetIdx()) return;
    applied = ApplyPreset(preset);
    // Remembered so that the echo of this selection in the next block is recognised by
    // SelectPresetInBlock.
    if (applied) mSelectionAwaitingBlock = preset;
  }
  // The host is told after the lock is released, since telling it may lead the host to call back
  // into the plug-in.
  if (applied) InformHostOfProgramChange();
}

// The host sends its selection both ways, through setParamNormalized and
// with the next block, which then finds the preset already current. Values
// in that same block that still change the plug-in were overridden by the
// selection since the host queued them (a host rereads the preset before
// and queues what its cache lacked): older than the selection, they give
// way to the preset, which is restored over them.
void IPlugVST3::SelectPresetInBlock(int preset, bool valuesChanged) {
  bool applied;
  {
    IMutexLock lock(&mMutex);
    // For example, setParamNormalized selects preset 3 and records 3. The next block carries
    // preset 3 and values that moved parameters, so preset 3 is applied again over them. With no
    // values moved it returns. A block carrying 3 with no earlier selection also returns when 3 is
    // current. Every block carrying a preset clears the record.
    const bool selectionCarried = preset == mSelectionAwaitingBlock;
    mSelectionAwaitingBlock = -1;
    if (preset == GetCurrentPresetIdx() && !(selectionCarried && valuesChanged)) return;
    applied = ApplyPreset(preset);
  }
  if (applied) InformHostOfProgramChange();
}

void IPlugVST3::ProcessBlock(Vst::ProcessData& data) {
  // A block longer than the buffers is processed in chunks: 1000 samples with mMaxFrames 512 run
  // as 512 frames at offset 0, then 488 at offset 512.
  for (int offset = 0; offset < data.numSamples; offset += mMaxFrames) {
    const int frames = std::min(mMaxFrames, data.numSamples - offset);
    ReadInputs(data, offset, frames);
    if (IsBypassed()) {
      // When bypassed, the base class's ProcessDoubleReplacing runs instead of this plug-in's
      // override.
      IPlugBase::ProcessDoubleReplacing(mBuffers.inputPtrs.data(), mBuffers.outputPtrs.data(),
                                        frames);
    } else {
      ProcessDoubleReplacing(mBuffers.inputPtrs.data(), mBuffers.outputPtrs.data(), frames);
    }
    WriteOutputs(data, offset, frames);
  }
  // The output is never flagged silent after processing, whatever it contains.
  data.outputs[0].silenceFlags = 0;
}

// Copies the host's input into the plug-in's buffers first, so that in-place
// and shared host buffers cannot be overwritten before they are read.
void IPlugVST3::ReadInputs(const Vst::ProcessData& data, int offset, int frames) {
  // With no input bus, every channel is filled with zeros below.
  const Vst::AudioBusBuffers* pBus = data.numInputs > 0 ? data.inputs : nullptr;
  const bool wide = data.symbolicSampleSize == Vst::kSample64;
  // A mono bus carries one signal, not the left half of a stereo one: it
  // feeds every input, so that a mono track drives the plug-in as hard as
  // the same signal on both channels of a stereo track.
  const bool mono = Vst::SpeakerArr::ChannelCount(mInputArrangement) == 1;
  for (size_t c = 0; c < mBuffers.inputs.size(); ++c) {
    double* pDest = mBuffers.inputs[c].data();
    // Channel 0 is read first, so by the time later channels copy it, it already holds this
    // chunk's input.
    if (mono && c > 0) {
      std::copy_n(mBuffers.inputs[0].data(), frames, pDest);
      continue;
    }
    // In the VST3 AudioBusBuffers the 32- and 64-bit channel pointers share a union, so testing
    // channelBuffers64 covers both widths.
    const bool present = pBus && static_cast<int32>(c) < pBus->numChannels &&
                         pBus->channelBuffers64 &&
                         (wide ? pBus->channelBuffers64[c] != nullptr
                               : pBus->channelBuffers32[c] != nullptr);
    if (!present) {
      std::fill(pDest, pDest + frames, 0.0);
    } else if (wide) {
      ReadHostSamples(pBus->channelBuffers64[c] + offset, frames, pDest);
    } else {
      ReadHostSamples(pBus->channelBuffers32[c] + offset, frames, pDest);
    }
  }
}

void IPlugVST3::WriteOutputs(Vst::ProcessData& data, int offset, int frames) {
  // Host channels beyond the plug-in's outputs get zeros; plug-in outputs beyond the host's
  // channels are dropped; null channel pointers are skipped.
  Vst::AudioBusBuffers& bus = data.outputs[0];
  if (!bus.channelBuffers64) return;
  const bool wide = data.symbolicSampleSize == Vst::kSample64;
  for (int32 c = 0; c < bus.numChannels; ++c) {
    const double* pSource =
        static_cast<size_t>(c) < mBuffers.outputs.size() ? mBuffers.outputs[c].data() : nullptr;
    if (wide) {
      Vst::Sample64* pDest = bus.channelBuffers64[c];
      if (!pDest) continue;
      if (pSource) {
        std::copy_n(pSource, frames, pDest + offset);
      } else {
        std::fill(pDest + offset, pDest + offset + frames, 0.0);
      }
    } else {
      Vst::Sample32* pDest = bus.channelBuffers32[c];
      if (!pDest) continue;
      if (pSource) {
        // Narrows the chunk's doubles into the host's 32-bit samples at the chunk's offset.
        WriteFloatSamples(pSource, frames, pDest + offset);
      } else {
        std::fill(pDest + offset, pDest + offset + frames, 0.0f);
      }
    }
  }
}

void IPlugVST3::SilenceOutputs(Vst::ProcessData& data) {
  Vst::AudioBusBuffers& bus = data.outputs[0];
  // Unlike ProcessBlock, the whole host block is zeroed at once, with no chunks.
  if (!bus.channelBuffers64) return;
  const bool wide = data.symbolicSampleSize == Vst::kSample64;
  for (int32 c = 0; c < bus.numChannels; ++c) {
    if (wide && bus.channelBuffers64[c]) {
      std::fill_n(bus.channelBuffers64[c], data.numSamples, 0.0);
    } else if (!wide && bus.channelBuffers32[c]) {
      std::fill_n(bus.channelBuffers32[c], data.numSamples, 0.0f);
    }
  }
  const int32 channels = std::clamp<int32>(bus.numChannels, 0, 64);
  // One bit per channel: 2 channels give (1 << 2) - 1 = 3. From 64 channels on, all bits are set,
  // since shifting a 64-bit 1 by 64 is undefined.
  bus.silenceFlags = channels == 64 ? ~uint64{0} : (uint64{1} << channels) - 1;
}

// ---- IEditController: parameters

tresult IPlugVST3::setComponentState(IBStream* /*state*/) {
  // The component's setState already set every value in this same object,
  // and some hosts hand over a stream that setState has read to its end.
  return kResultOk;
}

// Controller state is not kept separately; everything travels through getState and setState.
tresult IPlugVST3::setControllerState(IBStream* /*state*/) { return kNotImplemented; }

tresult IPlugVST3::getControllerState(IBStream* /*state*/) { return kNotImplemented; }

// Plug-in parameters, then bypass, then preset when there are presets; getParameterInfo hands out
// the same order by index.
int32 IPlugVST3::getParameterCount() { return NParams() + 1 + (HasPresets() ? 1 : 0); }

tresult IPlugVST3::getParameterInfo(int32 paramIndex, Vst::ParameterInfo& info) {
  if (paramIndex < 0 || paramIndex >= getParameterCount()) return kResultFalse;
  using Info = Vst::ParameterInfo;
  // Zeroing clears the text fields and flags that a branch below leaves unset.
  std::memset(&info, 0, sizeof info);
  info.unitId = Vst::kRootUnitId;
  if (paramIndex < NParams()) {
    IMutexLock lock(&mMutex);
    const IParam* pParam = GetParam(paramIndex);
    const bool isList = pParam->Type() == IParam::kTypeBool || pParam->Type() == IParam::kTypeEnum;
    info.id = static_cast<ParamID>(paramIndex);
    CopyUtf8ToUtf16(pParam->GetName(), info.title, Vst::kString128Units);
    CopyUtf8ToUtf16(pParam->GetName(), info.shortTitle, Vst::kString128Units);
    CopyUtf8ToUtf16(pParam->GetLabel(), info.units, Vst::kString128Units);
    info.stepCount =
        isList ? static_cast<int32>(std::lround(pParam->GetMax() - pParam->GetMin())) : 0;
    info.defaultNormalizedValue = pParam->GetDefaultNormalized();
    info.flags = Info::kCanAutomate | (isList ? Info::kIsList : 0);
  } else if (paramIndex == NParams()) {
    info.id = kBypassParamId;
    CopyUtf8ToUtf16(kBypassTitle, info.title, Vst::kString128Units);
    CopyUtf8ToUtf16(kBypassTitle, info.shortTitle, Vst::kString128Units);
    info.stepCount = 1;
    info.flags = Info::kCanAutomate | Info::kIsBypass;
  } else {
    // Not automatable: automating the preset would fight the automation of
    // the parameters it sets.
    info.id = kPresetParamId;
    CopyUtf8ToUtf16(kPresetTitle, info.title, Vst::kString128Units);
    CopyUtf8ToUtf16(kPresetTitle, info.shortTitle, Vst::kString128Units);
    // One step fewer than presets: 4 presets give 3 steps, matching PresetToNormalized's spacing.
    info.stepCount = NPresets() - 1;
    info.flags = Info::kIsProgramChange | Info::kIsList;
  }
  return kResultOk;
}

tresult IPlugVST3::getParamStringByValue(ParamID id, ParamValue valueNormalized,
                                         Vst::String128 string) {
  if (!string) return kInvalidArgument;
  std::string text;
  switch (KindOf(id)) {
    case ParamKind::kPlug: {
      IMutexLock lock(&mMutex);
      const IParam* pParam = GetParam(static_cast<int>(id));
      // The host's value goes through FromNormalized first, so the text matches what the parameter
      // would hold at that value.
      text = pParam->GetDisplayString(pParam->FromNormalized(valueNormalized));
      break;
    }
    case ParamKind::kBypass:
      text = valueNormalized >= 0.5 ? kOnText : kOffText;
      break;
    case ParamKind::kPreset:
      text = GetPresetName(PresetFromNormalized(valueNormalized));
      break;
    case ParamKind::kUnknown:
      return kResultFalse;
  }
  CopyUtf8ToUtf16(text.c_str(), string, Vst::kString128Units);
  return kResultOk;
}

tresult IPlugVST3::getParamValueByString(ParamID id, TChar* string, ParamValue& valueNormalized) {
  if (!string) return kInvalidArgument;
  // The host's text is converted to UTF-8 before any comparison below.
  const std::string text = Utf16ToUtf8(string, kMaxHostTextUnits);
  switch (KindOf(id)) {
    case ParamKind::kPlug: {
      IMutexLock lock(&mMutex);
      const IParam* pParam = GetParam(static_cast<int>(id));
      double plain = 0.0;
      if (!pParam->StringToValue(text.c_str(), &plain)) return kResultFalse;
      valueNormalized = pParam->ToNormalized(plain);
      return kResultOk;
    }
    case ParamKind::kBypass:
      // Matches are exact and case-sensitive; only these four texts are accepted for bypass.
      if (text == kOnText || text == "1") {
        valueNormalized = 1.0;
      } else if (text == kOffText || text == "0") {
        valueNormalized = 0.0;
      } else {
        return kResultFalse;
      }
      return kResultOk;
    case ParamKind::kPreset:
      // A linear search by name, in which the first of two presets with the same name wins.
      for (int i = 0; i < NPresets(); ++i) {
        if (GetPresetName(i) == text) {
          valueNormalized = PresetToNormalized(i);
          return kResultOk;
        }
      }
      return kResultFalse;
    case ParamKind::kUnknown:
      break;
  }
  return kResultFalse;
}

// A preset's plain value is its index; an unknown id's value is returned unchanged.
IPlugVST3::ParamValue IPlugVST3::normalizedParamToPlain(ParamID id, ParamValue valueNormalized) {
  switch (KindOf(id)) {
    case ParamKind::kPlug: {
      IMutexLock lock(&mMutex);
      return GetParam(static_cast<int>(id))->FromNormalized(valueNormalized);
    }
    case ParamKind::kBypass:
      return valueNormalized >= 0.5 ? 1.0 : 0.0;
    case ParamKind::kPreset:
      return PresetFromNormalized(valueNormalized);
    case ParamKind::kUnknown:
      break;
  }
  return valueNormalized;
}

IPlugVST3::ParamValue IPlugVST3::plainParamToNormalized(ParamID id, ParamValue plainValue) {
  switch (KindOf(id)) {
    case ParamKind::kPlug: {
      IMutexLock lock(&mMutex);
      return GetParam(static_cast<int>(id))->ToNormalized(plainValue);
    }
    case ParamKind::kBypass:
      return plainValue >= 0.5 ? 1.0 : 0.0;
    case ParamKind::kPreset:
      // The plain value is rounded to an index first: 2.4 gives preset 2.
      return PresetToNormalized(static_cast<int>(std::lround(plainValue)));
    case ParamKind::kUnknown:
      break;
  }
  return plainValue;
}

IPlugVST3::ParamValue IPlugVST3::getParamNormalized(ParamID id) {
  switch (KindOf(id)) {
    case ParamKind::kPlug: {
      IMutexLock lock(&mMutex);
      return GetParam(static_cast<int>(id))->GetNormalized();
    }
    case ParamKind::kBypass:
      return IsBypassed() ? 1.0 : 0.0;
    case ParamKind::kPreset:
      return PresetToNormalized(GetCurrentPresetIdx());
    case ParamKind::kUnknown:
      break;
  }
  return 0.0;
}

tresult IPlugVST3::setParamNormalized(ParamID id, ParamValue value) {
  // Unknown ids are refused before the scope opens; others get their value clamped to 0..1.
  if (KindOf(id) == ParamKind::kUnknown) return kResultFalse;
  // Inside this scope, anything the change tells the host, such as a program change from
  // SelectPreset, is kept instead of calling the host back during its own call.
  const HostCallScope scope;
  ApplyHostValue(id, std::clamp(value, 0.0, 1.0));
  return kResultOk;
}

tresult IPlugVST3::setComponentHandler(Vst::IComponentHandler* handler) {
  const HostCallScope scope;
  // The new handler is referenced before the swap, and the old one is released only after
  // AwaitDelivery, so no delivery still under way can find it freed.
  if (handler) handler->addRef();
  Vst::IComponentHandler* pOld;
  {
    std::lock_guard<std::mutex> lock(mHandlerLock);
    pOld = mComponentHandler;
    mComponentHandler = handler;
    // The atomic copy lets the courier's HasNoticesForCourier check for a handler without taking
    // mHandlerLock.
    mHasHandler = handler != nullptr;
  }
  // Hosts need not count references: the handler they take back may go as
  // soon as this returns.
  HostNoticeCourier::AwaitDelivery(this);
  if (pOld) pOld->release();
  return kResultTrue;
}

IPlugView* IPlugVST3::createView(FIDString name) {
  // Only the editor view is offered, and only when the plug-in has a GUI; std::nothrow makes an
  // allocation failure return null instead of throwing.
  if (!name || std::strcmp(name, Vst::kEditor) != 0 || !GetGUI()) return nullptr;
  return new (std::nothrow) IPlugVST3View(this);
}

// ---- IEditController2

tresult IPlugVST3::setKnobMode(Vst::KnobMode /*mode*/) { return kResultTrue; }

tresult IPlugVST3::openHelp(TBool /*onlyCheck*/) { return kResultFalse; }

tresult IPlugVST3::openAboutBox(TBool /*onlyCheck*/) { return kResultFalse; }

// ---- IUnitInfo

int32 IPlugVST3::getUnitCount() { return 1; }

// A single root unit, which owns the preset list when there are presets.
tresult IPlugVST3::getUnitInfo(int32 unitIndex, Vst::UnitInfo& info) {
  if (unitIndex != 0) return kResultFalse;
  info.id = Vst::kRootUnitId;
  info.parentUnitId = Vst::kNoParentUnitId;
  CopyUtf8ToUtf16(kRootUnitName, info.name, Vst::kString128Units);
  info.programListId = HasPresets() ? kPresetListId : Vst::kNoProgramListId;
  return kResultOk;
}

int32 IPlugVST3::getProgramListCount() { return HasPresets() ? 1 : 0; }

tresult IPlugVST3::getProgramListInfo(int32 listIndex, Vst::ProgramListInfo& info) {
  if (listIndex != 0 || !HasPresets()) return kResultFalse;
  info.id = kPresetListId;
  CopyUtf8ToUtf16(kPresetListName, info.name, Vst::kString128Units);
  info.programCount = NPresets();
  return kResultOk;
}

tresult IPlugVST3::getProgramName(Vst::ProgramListID listId, int32 programIndex,
                                  Vst::String128 name) {
  // Index and list are checked before the name is read, so out-of-range requests never reach
  // GetPresetName.
  if (listId != kPresetListId || programIndex < 0 || programIndex >= NPresets() || !name) {
    return kResultFalse;
  }
  CopyUtf8ToUtf16(GetPresetName(programIndex).c_str(), name, Vst::kString128Units);
  return kResultOk;
}

tresult IPlugVST3::getProgramInfo(Vst::ProgramListID /*listId*/, int32 /*programIndex*/,
                                  CString /*attributeId*/, Vst::String128 /*attributeValue*/) {
  return kResultFalse;
}

tresult IPlugVST3::hasProgramPitchNames(Vst::ProgramListID /*listId*/, int32 /*programIndex*/) {
  return kResultFalse;
}

tresult IPlugVST3::getProgramPitchName(Vst::ProgramListID /*listId*/, int32 /*programIndex*/,
                                       int16 /*midiPitch*/, Vst::String128 /*name*/) {
  return kResultFalse;
}

Vst::UnitID IPlugVST3::getSelectedUnit() { return Vst::kRootUnitId; }

tresult IPlugVST3::selectUnit(Vst::UnitID /*unitId*/) { return kResultTrue; }

tresult IPlugVST3::getUnitByBus(Vst::MediaType /*type*/, Vst::BusDirection /*dir*/,
                                int32 /*busIndex*/, int32 /*channel*/, Vst::UnitID& /*unitId*/) {
  return kResultFalse;
}

tresult IPlugVST3::setUnitProgramData(int32 /*listOrUnitId*/, int32 /*programIndex*/,
                                      IBStream* /*data*/) {
  return kNotImplemented;
}

// ---- Host notifications

Vst::IComponentHandler* IPlugVST3::AcquireComponentHandler() {
  // The reference is added under mHandlerLock, so setComponentHandler cannot release the handler
  // between the read and addRef; the caller releases it.
  std::lock_guard<std::mutex> lock(mHandlerLock);
  if (mComponentHandler) mComponentHandler->addRef();
  return mComponentHandler;
}

void IPlugVST3::InformHostOfParamChange(int idx, double normalizedValue) {
  if (HostCallScope::Inside()) {
    // Kept under the lock, then flagged; the courier reads only the flag, without the lock.
    IMutexLock lock(&mMutex);
    mDeferredNotices.KeepEdit(idx, normalizedValue);
    mNoticesKept = true;
    return;
  }
  // Older kept notices go out first, so the host hears edits in the order they were made.
  DeliverDeferredNotices();
  if (Vst::IComponentHandler* pHandler = AcquireComponentHandler()) {
    pHandler->performEdit(static_cast<ParamID>(idx), normalizedValue);
    pHandler->release();
  }
}

// Inside a host's call a begin is left to the kept edit, which is told
// whole; an end is kept only when the host heard its begin.
void IPlugVST3::BeginInformHostOfParamChange(int idx) {
  if (HostCallScope::Inside()) return;
  DeliverDeferredNotices();
  if (Vst::IComponentHandler* pHandler = AcquireComponentHandler()) {
    {
      IMutexLock lock(&mMutex);
      // Recorded before beginEdit is called, under the plug-in's lock, for KeepEnd to consult when
      // the matching end comes inside a host call.
      mDeferredNotices.BeginHeard(idx);
    }
    pHandler->beginEdit(static_cast<ParamID>(idx));
    pHandler->release();
  }
}

void IPlugVST3::EndInformHostOfParamChange(int idx) {
  if (HostCallScope::Inside()) {
    IMutexLock lock(&mMutex);
    // The flag is set only when KeepEnd actually kept something.
    if (mDeferredNotices.KeepEnd(idx)) mNoticesKept = true;
    return;
  }
  DeliverDeferredNotices();
  {
    IMutexLock lock(&mMutex);
    // The record is cleared before endEdit goes out, so a later end is not taken for one whose
    // begin was heard.
    mDeferredNotices.EndHeard(idx);
  }
  if (Vst::IComponentHandler* pHandler = AcquireComponentHandler()) {
    pHandler->endEdit(static_cast<ParamID>(idx));
    pHandler->release();
  }
}

void IPlugVST3::InformHostOfProgramChange() {
  if (HostCallScope::Inside()) {
    IMutexLock lock(&mMutex);
    mDeferredNotices.KeepProgramChange();
    mNoticesKept = true;
    return;
  }
  DeliverDeferredNotices();
  // Unlike the parameter notices, nothing is recorded here; NotifyProgramChange does all the work.
  NotifyProgramChange();
}

void IPlugVST3::OnIdle() {
  // Inside a host call delivery would call back into the host, so it waits for a later idle call
  // or the courier.
  if (!HostCallScope::Inside()) DeliverDeferredNotices();
}

void IPlugVST3::DeliverDeferredNotices() {
  // The exchange claims the kept notices for this caller alone. A notice kept after it sets the
  // flag again and waits for the next delivery.
  if (!mNoticesKept.exchange(false)) return;
  std::vector<DeferredHostNotices::Edit> edits;
  bool programChanged;
  {
    IMutexLock lock(&mMutex);
    edits = mDeferredNotices.TakeEdits();
    // Taken under the lock, told after it is released, so the host may call back into the plug-in
    // meanwhile.
    programChanged = mDeferredNotices.TakeProgramChange();
  }
  if (!edits.empty()) TellKeptEdits(edits);
  if (programChanged) NotifyProgramChange();
}

void IPlugVST3::TellKeptEdits(const std::vector<DeferredHostNotices::Edit>& edits) {
  Vst::IComponentHandler* pHandler = AcquireComponentHandler();
  if (!pHandler) return;
  for (const DeferredHostNotices::Edit& edit : edits) {
    const auto id = static_cast<ParamID>(edit.idx);
    // Each kept edit is told as a whole group: begin unless the host already heard it, perform
    // when a value was kept, and always end. An edit not begun but performed goes out as begin,
    // perform, end.
    if (!edit.begun) pHandler->beginEdit(id);
    if (edit.performed) pHandler->performEdit(id, edit.normalized);
    pHandler->endEdit(id);
  }
  pHandler->release();
}

bool IPlugVST3::HasNoticesForCourier() const {
  // Only atomics are read, as the Client contract requires: notices are kept, no editor timer is
  // running to deliver them, and there is a handler to deliver them to.
  return mNoticesKept.load() && mEditorTimers.load() == 0 && mHasHandler.load();
}

// The courier's thread is inside no host call of its own; a host that calls
// back into the plug-in from a callback opens one there.
void IPlugVST3::DeliverFromCourier() { DeliverDeferredNotices(); }

void IPlugVST3::NotifyProgramChange() {
  Vst::IComponentHandler* pHandler = AcquireComponentHandler();
  if (!pHandler) return;
  // Tells the host to reread every parameter value after a program was applied.
  pHandler->restartComponent(Vst::kParamValuesChanged);
  // Loading a program file renames the current preset.
  Vst::IUnitHandler* pUnitHandler = nullptr;
  // The program list is reported changed only when a preset name differs from the last one
  // reported. queryInterface adds a reference, which is released after the notice.
  if (ProgramNamesChanged() &&
      pHandler->queryInterface(Vst::IUnitHandler::iid, reinterpret_cast<void**>(&pUnitHandler)) ==
          kResultOk &&
      pUnitHandler) {
    pUnitHandler->notifyProgramListChange(kPresetListId, Vst::kAllProgramInvalid);
    pUnitHandler->release();
  }
  pHandler->release();
}

bool IPlugVST3::ProgramNamesChanged() {
  IMutexLock lock(&mMutex);
  // A change in the number of presets counts as a change even when every remaining name matches.
  bool changed = static_cast<int>(mReportedPresetNames.size()) != NPresets();
  mReportedPresetNames.resize(static_cast<size_t>(NPresets()));
  for (int i = 0; i < NPresets(); ++i) {
    const std::string name = GetPresetName(i);
    if (mReportedPresetNames[i] != name) {
      // The snapshot is updated as it is compared, so each rename is reported once.
      mReportedPresetNames[i] = name;
      changed = true;
    }
  }
  return changed;
}

// ---- Editor window

// The view's attached and removed, inside the host's call.
void* IPlugVST3::OpenEditorWindow(const IPlugVST3View* pView, void* pParent) {
  const HostCallScope scope;
  IGraphics* pGraphics = GetGUI();
  if (!pGraphics) return nullptr;
  void* pWindow = pGraphics->OpenWindow(pParent);
  if (!pWindow) return nullptr;
  // Ownership is recorded only once a window opened, and it replaces any earlier view's, which is
  // how a newer view takes a window over.
  mWindowOwner = pView;
  OnGUIOpen();
  return pWindow;
}

void IPlugVST3::CloseEditorWindow(const IPlugVST3View* pView) {
  const HostCallScope scope;
  const IPlugVST3View* pOwner = pView;
  // A view whose window a newer view took over has nothing left to close.
  if (!mWindowOwner.compare_exchange_strong(pOwner, nullptr)) return;
  if (IGraphics* pGraphics = GetGUI()) pGraphics->CloseWindow();
  // OnGUIClose runs only for the view that opened the window, whether or not a GUI is still there
  // to close.
  OnGUIClose();
}
