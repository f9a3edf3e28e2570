#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/framework/editor/IControl.h"
#include "platform/framework/editor/IGraphics.h"
#include "platform/framework/vst3/IPlugVST3.h"
#include "platform/vst3/IBStream.h"
#include "platform/vst3/IParameterChanges.h"
#include "platform/vst3/IPlugView.h"
#include "platform/vst3/IRunLoop.h"

// A small plug-in on the VST3 wrapper and the host-side objects a test needs
// to drive it in-process: streams, parameter queues, a component handler, a
// run loop and a plug frame. The host objects live on the test's stack; they
// count references but never delete themselves, so a test can check that the
// plug-in gave back every reference it took.

namespace vst3test {

using Steinberg::int32;
using Steinberg::tresult;
using Steinberg::uint32;
using Steinberg::Vst::ParamID;

// Four parameters of the three kinds, three presets, layouts "1-1 2-2".
enum TestParam { kGain = 0, kSwitch, kTube, kLevel, kNumTestParams };

// The editor surface without a display: "opens" a window that is only a
// count.
class FakeWindowGraphics : public IGraphics {
 public:
  using IGraphics::IGraphics;
  void* OpenWindow(void* pParent) override;
  void CloseWindow() override;

  void* mParent = nullptr;
  int mOpens = 0;
  int mCloses = 0;
  bool mOpen = false;
};

class Vst3TestPlug : public IPlugVST3 {
 public:
  static int sAlive;

  Vst3TestPlug();
  ~Vst3TestPlug() override;

  void Reset() override;
  void OnParamChange(int paramIdx) override;
  // out 0 = in 0 + 10 × in 1, out 1 = 2 × in 1: every input lands somewhere
  // different, so a mixed-up or missing channel shows.
  void ProcessDoubleReplacing(double** inputs, double** outputs, int nFrames) override;

  FakeWindowGraphics* Graphics() { return static_cast<FakeWindowGraphics*>(GetGUI()); }
  std::vector<double> Values() const;

  int mLevelControl = -1;
  std::vector<int> mChanges;
  int mResets = 0;
  double mResetRate = 0.0;
  int mResetBlock = 0;
  // The next this many Resets run out of memory, after they noted rate and
  // block size.
  int mFailingResets = 0;
  int mProcessCalls = 0;
  int mLargestBlock = 0;
  double mLevelWhileProcessing = -1.0;
  // When set, each block checks from another thread that the mutex is held.
  bool mCheckLock = false;
  bool mLockWasFree = false;
};

// Reference counting shared by the host objects.
class RefCounted {
 public:
  uint32 AddRef() { return static_cast<uint32>(++mRefs); }
  uint32 Release() { return static_cast<uint32>(--mRefs); }
  int mRefs = 1;
};

class MemoryStream : public Steinberg::IBStream, public RefCounted {
 public:
  MemoryStream() = default;
  explicit MemoryStream(std::vector<unsigned char> bytes) : mBytes(std::move(bytes)) {}

  tresult queryInterface(const Steinberg::TUID queryIid, void** obj) override;
  uint32 addRef() override { return AddRef(); }
  uint32 release() override { return Release(); }
  tresult read(void* buffer, int32 numBytes, int32* numBytesRead) override;
  tresult write(void* buffer, int32 numBytes, int32* numBytesWritten) override;
  tresult seek(Steinberg::int64 pos, int32 mode, Steinberg::int64* result) override;
  tresult tell(Steinberg::int64* pos) override;

  std::vector<unsigned char> mBytes;
  size_t mPos = 0;
  // Hosts' streams may hand out less per call than asked for.
  int32 mMaxPerCall = 1 << 30;
};

class ParamQueue : public Steinberg::Vst::IParamValueQueue, public RefCounted {
 public:
  ParamQueue(ParamID id, std::vector<std::pair<int32, double>> points)
      : mId(id), mPoints(std::move(points)) {}

  tresult queryInterface(const Steinberg::TUID queryIid, void** obj) override;
  uint32 addRef() override { return AddRef(); }
  uint32 release() override { return Release(); }
  ParamID getParameterId() override { return mId; }
  int32 getPointCount() override { return static_cast<int32>(mPoints.size()); }
  tresult getPoint(int32 index, int32& sampleOffset, double& value) override;
  tresult addPoint(int32 sampleOffset, double value, int32& index) override;

  ParamID mId;
  std::vector<std::pair<int32, double>> mPoints;
};

class ParamChanges : public Steinberg::Vst::IParameterChanges, public RefCounted {
 public:
  ParamChanges& Add(ParamID id, std::vector<std::pair<int32, double>> points);

  tresult queryInterface(const Steinberg::TUID queryIid, void** obj) override;
  uint32 addRef() override { return AddRef(); }
  uint32 release() override { return Release(); }
  int32 getParameterCount() override { return static_cast<int32>(mQueues.size()); }
  Steinberg::Vst::IParamValueQueue* getParameterData(int32 index) override;
  Steinberg::Vst::IParamValueQueue* addParameterData(const ParamID& id, int32& index) override;

  std::vector<ParamQueue> mQueues;
};

// Records every call as text, such as "perform 2 0.5" or "restart 4".
class HandlerSpy : public Steinberg::Vst::IComponentHandler,
                   public Steinberg::Vst::IUnitHandler,
                   public RefCounted {
 public:
  tresult queryInterface(const Steinberg::TUID queryIid, void** obj) override;
  uint32 addRef() override { return AddRef(); }
  uint32 release() override { return Release(); }
  tresult beginEdit(ParamID id) override;
  tresult performEdit(ParamID id, double valueNormalized) override;
  tresult endEdit(ParamID id) override;
  tresult restartComponent(int32 flags) override;
  tresult notifyUnitSelection(Steinberg::Vst::UnitID unitId) override;
  tresult notifyProgramListChange(Steinberg::Vst::ProgramListID listId,
                                  int32 programIndex) override;

  std::vector<std::string> mCalls;
};

// Keeps a reference to each registered handler until it is unregistered, as
// hosts do, and refuses what they refuse.
class RunLoopSpy : public Steinberg::Linux::IRunLoop, public RefCounted {
 public:
  ~RunLoopSpy();

  tresult queryInterface(const Steinberg::TUID queryIid, void** obj) override;
  uint32 addRef() override { return AddRef(); }
  uint32 release() override { return Release(); }
  tresult registerEventHandler(Steinberg::Linux::IEventHandler* handler, int fd) override;
  tresult unregisterEventHandler(Steinberg::Linux::IEventHandler* handler) override;
  tresult registerTimer(Steinberg::Linux::ITimerHandler* handler,
                        Steinberg::uint64 milliseconds) override;
  tresult unregisterTimer(Steinberg::Linux::ITimerHandler* handler) override;

  std::vector<std::pair<Steinberg::Linux::ITimerHandler*, Steinberg::uint64>> mTimers;
  std::vector<std::pair<Steinberg::Linux::IEventHandler*, int>> mEventHandlers;
  int mRegistrations = 0;
};

// A frame or host context: answers IRunLoop when given one.
class RunLoopOwner : public Steinberg::IPlugFrame, public RefCounted {
 public:
  explicit RunLoopOwner(RunLoopSpy* pRunLoop) : mRunLoop(pRunLoop) {}

  tresult queryInterface(const Steinberg::TUID queryIid, void** obj) override;
  uint32 addRef() override { return AddRef(); }
  uint32 release() override { return Release(); }
  tresult resizeView(Steinberg::IPlugView* view, Steinberg::ViewRect* newSize) override;

  RunLoopSpy* mRunLoop;
};

// One audio block of either sample size with one input and one output bus.
class Block {
 public:
  Block(int inChannels, int outChannels, int frames, bool wide);

  // Channel c's input, sample i: distinct for every channel and sample.
  static double InputSample(int channel, int i) { return 0.001 * (i + 1) + 0.5 * channel; }
  // What the host's buffers hold.
  double In(int channel, int i) const;
  double Out(int channel, int i) const;
  // Puts value into channel c's input at sample i, rounded to float in a
  // 32-bit block.
  void SetIn(int channel, int i, double value);
  // Leaves channel c's input pointer null, as hosts do for an unconnected
  // channel.
  void DisconnectIn(int channel);
  // Makes input and output channel pointers the same memory.
  void MakeInPlace();

  Steinberg::Vst::ProcessData mData{};

 private:
  bool mWide;
  std::vector<std::vector<double>> mIn64, mOut64;
  std::vector<std::vector<float>> mIn32, mOut32;
  std::vector<double*> mInPtrs64, mOutPtrs64;
  std::vector<float*> mInPtrs32, mOutPtrs32;
  Steinberg::Vst::AudioBusBuffers mInBus{};
  Steinberg::Vst::AudioBusBuffers mOutBus{};
};

// Sets the plug-in up for processing, as a host does before its first block.
tresult PrepareToProcess(IPlugVST3* pPlug, int32 sampleSize, int maxFrames, double sampleRate = 48000.0);

}  // namespace vst3test
