/*
 * Builds a small plug-in on the VST3 wrapper, with four parameters, three presets and an editor
 * that only counts its windows, together with the host-side objects a test owns and hands to it.
 * Each host object answers queryInterface through Answer, which adds a reference on success, and
 * keeps its count in RefCounted without ever deleting itself, so tests can compare mRefs
 * afterwards. RunLoopSpy holds a reference to every timer and event handler until it is
 * unregistered. RunLoopOwner gives that loop out as IRunLoop only when it has one. Block wires
 * buffers into a ProcessData for a process call, and PrepareToProcess runs setupProcessing,
 * setActive and setProcessing in a host's order.
 */
#include "Vst3TestKit.h"

#include <algorithm>
#include <cstring>
#include <future>
#include <new>
#include <sstream>

#include "platform/framework/IPlugInstanceInfo.h"

using namespace Steinberg;

namespace vst3test {

namespace {

// A control bound to a parameter, to see what the editor is told.
class ValueControl : public IControl {
 public:
  using IControl::IControl;
  // Draw returns true without drawing; the control exists only so tests can see the value the
  // editor is given for kLevel.
  bool Draw(IGraphics* /*pGraphics*/) override { return true; }
};

constexpr int kEditorWidth = 320;
constexpr int kEditorHeight = 200;

// Sets *obj even when the interface is null, so the caller gets null along with kNoInterface; on
// success the caller owns one added reference and must release it.
tresult Answer(FUnknown* pInterface, void** obj) {
  *obj = pInterface;
  if (!pInterface) return kNoInterface;
  pInterface->addRef();
  return kResultOk;
}

}  // namespace

// ---- Plug-in

void* FakeWindowGraphics::OpenWindow(void* pParent) {
  // Opening while already open closes first, so opens and closes stay paired: two opens in a row
  // count as mOpens 2 and mCloses 1.
  if (mOpen) CloseWindow();
  mParent = pParent;
  ++mOpens;
  mOpen = true;
  return this;
}

void FakeWindowGraphics::CloseWindow() {
  // Closing a window that is not open does nothing and is not counted, so mCloses counts real
  // closes only.
  if (!mOpen) return;
  ++mCloses;
  mOpen = false;
}

// Counts live plug-ins; a test can expect it back at 0 after the last release to show nothing kept
// the plug-in alive.
int Vst3TestPlug::sAlive = 0;

Vst3TestPlug::Vst3TestPlug()
    : IPlugVST3(IPlugInstanceInfo(), kNumTestParams, "1-1 2-2", 3, "TestAmp", "", "Tester",
                0x10200, 0x4178426E, 0x42725678, 0, false, false, false) {
  ++sAlive;
  GetParam(kGain)->InitDouble("Gain", 0.0, -30.0, 15.0, 0.1, "dB");
  GetParam(kSwitch)->InitBool("Switch", true);
  // An enum of three values with display texts in index order; its default index 1 shows "EL34".
  GetParam(kTube)->InitEnum("Tube", 1, 3);
  GetParam(kTube)->SetDisplayText(0, "12AX7");
  GetParam(kTube)->SetDisplayText(1, "EL34");
  GetParam(kTube)->SetDisplayText(2, "KT88");
  GetParam(kLevel)->InitDouble("Level", 5.0, 0.0, 10.0, 0.1);

  // The editor is created at the fixed 320 by 200 size before AttachGraphics; mLevelControl keeps
  // what AttachControl returns so tests can find the kLevel control.
  auto* pGraphics = new FakeWindowGraphics(this, kEditorWidth, kEditorHeight);
  const IRECT area(0, 0, 10, 10);
  mLevelControl = pGraphics->AttachControl(new ValueControl(this, &area, kLevel));
  AttachGraphics(pGraphics);

  // Presets get indexes 0, 1 and 2 in this order, so the view test's preset change that lands on
  // index 2 is "Lead".
  MakePresetFromNamedParams("Clean", {{kGain, -6.0}, {kSwitch, 0}, {kTube, 0}, {kLevel, 2.0}});
  MakePresetFromNamedParams("Crunch", {{kGain, 0.0}, {kSwitch, 1}, {kTube, 1}, {kLevel, 5.0}});
  MakePresetFromNamedParams("Lead", {{kGain, 6.0}, {kSwitch, 1}, {kTube, 2}, {kLevel, 9.0}});
}

Vst3TestPlug::~Vst3TestPlug() { --sAlive; }

void Vst3TestPlug::Reset() {
  ++mResets;
  // Rate and block size are noted before the optional failure, so a test can see what a throwing
  // Reset was given. With mFailingResets at 2, the next two Resets throw and the third succeeds.
  mResetRate = GetSampleRate();
  mResetBlock = GetBlockSize();
  if (mFailingResets > 0) {
    --mFailingResets;
    throw std::bad_alloc();
  }
}

void Vst3TestPlug::OnParamChange(int paramIdx) { mChanges.push_back(paramIdx); }

void Vst3TestPlug::ProcessDoubleReplacing(double** inputs, double** outputs, int nFrames) {
  ++mProcessCalls;
  mLargestBlock = std::max(mLargestBlock, nFrames);
  mLevelWhileProcessing = GetParam(kLevel)->Value();
  // The probe tries the mutex from a second thread, since the processing thread may itself hold
  // it; get() waits for the probe to finish before the block goes on. mLockWasFree latches: once
  // one block finds the mutex free, it stays true.
  if (mCheckLock) {
    WDL_Mutex* pMutex = GetMutex();
    const bool free = std::async(std::launch::async, [pMutex] {
                        const bool entered = pMutex->TryEnter();
                        if (entered) pMutex->Leave();
                        return entered;
                      }).get();
    mLockWasFree = mLockWasFree || free;
  }
  // Both inputs are read before either output is written, so in-place buffers from MakeInPlace
  // still give the right result. For sample 0, in 0 is 0.001 and in 1 is 0.501, giving out 0 =
  // 5.011 and out 1 = 1.002.
  for (int i = 0; i < nFrames; ++i) {
    const double in0 = inputs[0][i];
    const double in1 = inputs[1][i];
    outputs[0][i] = in0 + 10.0 * in1;
    outputs[1][i] = 2.0 * in1;
  }
}

// One entry per parameter in index order: gain, switch, tube, level.
std::vector<double> Vst3TestPlug::Values() const {
  std::vector<double> values;
  for (int i = 0; i < NParams(); ++i) values.push_back(GetParam(i)->Value());
  return values;
}

// ---- Streams and parameter queues

tresult MemoryStream::queryInterface(const TUID queryIid, void** obj) {
  const bool mine = SameUid(queryIid, FUnknown::iid) || SameUid(queryIid, IBStream::iid);
  return Answer(mine ? static_cast<IBStream*>(this) : nullptr, obj);
}

tresult MemoryStream::read(void* buffer, int32 numBytes, int32* numBytesRead) {
  // Clamping mPos to the size makes a read after a seek past the end return 0 bytes. count is the
  // smallest of what remains, the request (negative counts as 0) and mMaxPerCall: with 10 bytes,
  // mPos 4, a request of 100 and mMaxPerCall 3, it reads 3. A short read still returns kResultOk,
  // so callers must check numBytesRead.
  const size_t available = mBytes.size() - std::min(mPos, mBytes.size());
  const size_t count = std::min({available, static_cast<size_t>(std::max(numBytes, 0)),
                                 static_cast<size_t>(mMaxPerCall)});
  if (count > 0) std::memcpy(buffer, mBytes.data() + mPos, count);
  mPos += count;
  if (numBytesRead) *numBytesRead = static_cast<int32>(count);
  return kResultOk;
}

tresult MemoryStream::write(void* buffer, int32 numBytes, int32* numBytesWritten) {
  const size_t count = std::min(static_cast<size_t>(std::max(numBytes, 0)),
                                static_cast<size_t>(mMaxPerCall));
  // Writing past the end grows the buffer, and resize zero-fills any gap left by an earlier seek
  // beyond the end.
  if (mBytes.size() < mPos + count) mBytes.resize(mPos + count);
  if (count > 0) std::memcpy(mBytes.data() + mPos, buffer, count);
  mPos += count;
  if (numBytesWritten) *numBytesWritten = static_cast<int32>(count);
  return kResultOk;
}

tresult MemoryStream::seek(int64 pos, int32 mode, int64* result) {
  // Any mode other than current or end counts from the start. The result is clamped at 0, so
  // seek(-5) from the current position 2 lands at 0; positions past the end are kept.
  const int64 base = mode == kIBSeekCur ? static_cast<int64>(mPos)
                     : mode == kIBSeekEnd ? static_cast<int64>(mBytes.size())
                                          : 0;
  mPos = static_cast<size_t>(std::max<int64>(0, base + pos));
  if (result) *result = static_cast<int64>(mPos);
  return kResultOk;
}

tresult MemoryStream::tell(int64* pos) {
  if (pos) *pos = static_cast<int64>(mPos);
  return kResultOk;
}

tresult ParamQueue::queryInterface(const TUID queryIid, void** obj) {
  const bool mine =
      SameUid(queryIid, FUnknown::iid) || SameUid(queryIid, Vst::IParamValueQueue::iid);
  return Answer(mine ? static_cast<Vst::IParamValueQueue*>(this) : nullptr, obj);
}

tresult ParamQueue::getPoint(int32 index, int32& sampleOffset, double& value) {
  if (index < 0 || index >= getPointCount()) return kInvalidArgument;
  sampleOffset = mPoints[static_cast<size_t>(index)].first;
  value = mPoints[static_cast<size_t>(index)].second;
  return kResultOk;
}

tresult ParamQueue::addPoint(int32 sampleOffset, double value, int32& index) {
  // index is the count before the append, which is the new point's index.
  index = getPointCount();
  mPoints.emplace_back(sampleOffset, value);
  return kResultOk;
}

ParamChanges& ParamChanges::Add(ParamID id, std::vector<std::pair<int32, double>> points) {
  mQueues.emplace_back(id, std::move(points));
  return *this;
}

tresult ParamChanges::queryInterface(const TUID queryIid, void** obj) {
  const bool mine =
      SameUid(queryIid, FUnknown::iid) || SameUid(queryIid, Vst::IParameterChanges::iid);
  return Answer(mine ? static_cast<Vst::IParameterChanges*>(this) : nullptr, obj);
}

Vst::IParamValueQueue* ParamChanges::getParameterData(int32 index) {
  if (index < 0 || index >= getParameterCount()) return nullptr;
  // The pointer points into mQueues and becomes invalid once a later Add makes the vector
  // reallocate.
  return &mQueues[static_cast<size_t>(index)];
}

// Always appends a new empty queue without looking for an existing one with the same id, so adding
// one id twice gives two queues.
Vst::IParamValueQueue* ParamChanges::addParameterData(const ParamID& id, int32& index) {
  index = getParameterCount();
  Add(id, {});
  return &mQueues.back();
}

// ---- Component handler

tresult HandlerSpy::queryInterface(const TUID queryIid, void** obj) {
  FUnknown* pInterface = nullptr;
  if (SameUid(queryIid, FUnknown::iid) || SameUid(queryIid, Vst::IComponentHandler::iid)) {
    pInterface = static_cast<Vst::IComponentHandler*>(this);
  } else if (SameUid(queryIid, Vst::IUnitHandler::iid)) {
    // IUnitHandler is a different base of this object, so its cast gives a different pointer from
    // the IComponentHandler one.
    pInterface = static_cast<Vst::IUnitHandler*>(this);
  }
  return Answer(pInterface, obj);
}

tresult HandlerSpy::beginEdit(ParamID id) {
  mCalls.push_back("begin " + std::to_string(id));
  return kResultOk;
}

tresult HandlerSpy::performEdit(ParamID id, double valueNormalized) {
  std::ostringstream call;
  // Default stream formatting prints 0.5 as "0.5", giving text such as "perform 2 0.5".
  call << "perform " << id << " " << valueNormalized;
  mCalls.push_back(call.str());
  return kResultOk;
}

tresult HandlerSpy::endEdit(ParamID id) {
  mCalls.push_back("end " + std::to_string(id));
  return kResultOk;
}

tresult HandlerSpy::restartComponent(int32 flags) {
  mCalls.push_back("restart " + std::to_string(flags));
  return kResultOk;
}

tresult HandlerSpy::notifyUnitSelection(Vst::UnitID unitId) {
  mCalls.push_back("unit " + std::to_string(unitId));
  return kResultOk;
}

tresult HandlerSpy::notifyProgramListChange(Vst::ProgramListID listId, int32 programIndex) {
  mCalls.push_back("programs " + std::to_string(listId) + " " + std::to_string(programIndex));
  return kResultOk;
}

// ---- Run loop and frame

RunLoopSpy::~RunLoopSpy() {
  // Releases the references of handlers that are still registered, balancing the addRef each
  // registration took.
  for (auto& timer : mTimers) timer.first->release();
  for (auto& handler : mEventHandlers) handler.first->release();
}

tresult RunLoopSpy::queryInterface(const TUID queryIid, void** obj) {
  const bool mine = SameUid(queryIid, FUnknown::iid) || SameUid(queryIid, Linux::IRunLoop::iid);
  return Answer(mine ? static_cast<Linux::IRunLoop*>(this) : nullptr, obj);
}

tresult RunLoopSpy::registerEventHandler(Linux::IEventHandler* handler, int fd) {
  // A second handler on an fd that is already registered is refused, while one handler on several
  // fds is accepted.
  if (!handler || fd < 0) return kInvalidArgument;
  for (auto& registered : mEventHandlers) {
    if (registered.second == fd) return kInvalidArgument;
  }
  handler->addRef();
  mEventHandlers.emplace_back(handler, fd);
  ++mRegistrations;
  return kResultOk;
}

tresult RunLoopSpy::unregisterEventHandler(Linux::IEventHandler* handler) {
  auto it = std::find_if(mEventHandlers.begin(), mEventHandlers.end(),
                         [handler](const auto& registered) { return registered.first == handler; });
  // Only the first matching entry is removed; a handler that is not registered gets
  // kInvalidArgument.
  if (it == mEventHandlers.end()) return kInvalidArgument;
  it->first->release();
  mEventHandlers.erase(it);
  return kResultOk;
}

tresult RunLoopSpy::registerTimer(Linux::ITimerHandler* handler, uint64 milliseconds) {
  // A zero interval is refused. The same handler may register more than once, and each
  // registration holds its own reference.
  if (!handler || milliseconds == 0) return kInvalidArgument;
  handler->addRef();
  mTimers.emplace_back(handler, milliseconds);
  ++mRegistrations;
  return kResultOk;
}

tresult RunLoopSpy::unregisterTimer(Linux::ITimerHandler* handler) {
  auto it = std::find_if(mTimers.begin(), mTimers.end(),
                         [handler](const auto& registered) { return registered.first == handler; });
  if (it == mTimers.end()) return kInvalidArgument;
  it->first->release();
  mTimers.erase(it);
  return kResultOk;
}

tresult RunLoopOwner::queryInterface(const TUID queryIid, void** obj) {
  FUnknown* pInterface = nullptr;
  if (SameUid(queryIid, FUnknown::iid) || SameUid(queryIid, IPlugFrame::iid)) {
    pInterface = static_cast<IPlugFrame*>(this);
  } else if (SameUid(queryIid, Linux::IRunLoop::iid) && mRunLoop) {
    pInterface = mRunLoop;
  }
  return Answer(pInterface, obj);
}

// Always refuses a resize.
tresult RunLoopOwner::resizeView(IPlugView* /*view*/, ViewRect* /*newSize*/) {
  return kResultFalse;
}

// ---- Blocks

Block::Block(int inChannels, int outChannels, int frames, bool wide) : mWide(wide) {
  // Both the 32-bit and the 64-bit buffers are built for every channel, but only the set that
  // matches wide is wired into the buses. Outputs start at -99 so that samples the plug-in never
  // wrote stand out.
  const auto n = static_cast<size_t>(frames);
  for (int c = 0; c < inChannels; ++c) {
    mIn64.emplace_back(n);
    mIn32.emplace_back(n);
    for (int i = 0; i < frames; ++i) {
      mIn64.back()[static_cast<size_t>(i)] = InputSample(c, i);
      mIn32.back()[static_cast<size_t>(i)] = static_cast<float>(InputSample(c, i));
    }
  }
  for (int c = 0; c < outChannels; ++c) {
    mOut64.emplace_back(n, -99.0);
    mOut32.emplace_back(n, -99.0f);
  }
  for (auto& channel : mIn64) mInPtrs64.push_back(channel.data());
  for (auto& channel : mOut64) mOutPtrs64.push_back(channel.data());
  for (auto& channel : mIn32) mInPtrs32.push_back(channel.data());
  for (auto& channel : mOut32) mOutPtrs32.push_back(channel.data());

  mInBus.numChannels = inChannels;
  mOutBus.numChannels = outChannels;
  if (wide) {
    mInBus.channelBuffers64 = mInPtrs64.data();
    mOutBus.channelBuffers64 = mOutPtrs64.data();
  } else {
    mInBus.channelBuffers32 = mInPtrs32.data();
    mOutBus.channelBuffers32 = mOutPtrs32.data();
  }
  mData.processMode = Vst::kRealtime;
  mData.symbolicSampleSize = wide ? Vst::kSample64 : Vst::kSample32;
  mData.numSamples = frames;
  // mData points at this object's own buses and vectors, so it is valid only while this Block
  // lives at this address.
  mData.numInputs = 1;
  mData.numOutputs = 1;
  mData.inputs = &mInBus;
  mData.outputs = &mOutBus;
}

double Block::In(int channel, int i) const {
  const auto c = static_cast<size_t>(channel);
  const auto s = static_cast<size_t>(i);
  // Reads through the channel pointers, so after MakeInPlace In and Out see the same memory; only
  // call it on a channel whose pointer is still connected.
  return mWide ? mInPtrs64[c][s] : mInPtrs32[c][s];
}

double Block::Out(int channel, int i) const {
  const auto c = static_cast<size_t>(channel);
  const auto s = static_cast<size_t>(i);
  return mWide ? mOutPtrs64[c][s] : mOutPtrs32[c][s];
}

void Block::SetIn(int channel, int i, double value) {
  const auto c = static_cast<size_t>(channel);
  const auto s = static_cast<size_t>(i);
  if (mWide) {
    mInPtrs64[c][s] = value;
  } else {
    mInPtrs32[c][s] = static_cast<float>(value);
  }
}

// Clears the pointer in both tables whatever the width, so either kind of block sees the channel
// as disconnected.
void Block::DisconnectIn(int channel) {
  mInPtrs64[static_cast<size_t>(channel)] = nullptr;
  mInPtrs32[static_cast<size_t>(channel)] = nullptr;
}

void Block::MakeInPlace() {
  // Only channels that exist on both sides are shared; any extra output keeps its own buffer.
  for (size_t c = 0; c < mOutPtrs64.size() && c < mInPtrs64.size(); ++c) {
    mOutPtrs64[c] = mInPtrs64[c];
    mOutPtrs32[c] = mInPtrs32[c];
  }
}

tresult PrepareToProcess(IPlugVST3* pPlug, int32 sampleSize, int maxFrames, double sampleRate) {
  Vst::ProcessSetup setup{Vst::kRealtime, sampleSize, maxFrames, sampleRate};
  // Only the result of setupProcessing is returned; the setActive and setProcessing results are
  // not checked.
  const tresult result = pPlug->setupProcessing(setup);
  pPlug->setActive(1);
  pPlug->setProcessing(1);
  return result;
}

}  // namespace vst3test
