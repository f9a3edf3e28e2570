/*
 * Verifies that each interface declared for the host boundary places every virtual method at the
 * slot the host expects. For each interface, a spy overrides every method to record a fixed slot
 * number. SlotsHit then calls each raw vtable entry in order and collects what was recorded, and
 * the test compares that list with 0, 1, 2 and so on. A method that is declared out of order,
 * added or dropped in a header shifts the list, and the failure names the interface.
 */
#include <gtest/gtest.h>

#include "platform/vst3/IAudioProcessor.h"
#include "platform/vst3/IBStream.h"
#include "platform/vst3/IComponent.h"
#include "platform/vst3/IEditController.h"
#include "platform/vst3/IEventList.h"
#include "platform/vst3/IHostApplication.h"
#include "platform/vst3/IParameterChanges.h"
#include "platform/vst3/IPluginFactory.h"
#include "platform/vst3/IPlugView.h"
#include "platform/vst3/IRunLoop.h"
#include "platform/vst3/IUnitInfo.h"

// Hosts call methods by their position in the vtable. Each spy records the
// slot that the published layout gives the method it runs; calling every
// slot in turn through the raw vtable must hit 0, 1, 2, ... in order.

using namespace Steinberg;
using namespace Steinberg::Vst;

namespace {

// Shared base for every spy: slots 0 to 2 belong to the three reference-counting methods that
// every interface here begins with.
template <typename Interface>
struct Spy : Interface {
  // -1 means no spy method ran for the slot.
  int hit = -1;
  // Returns kResultOk so that one helper serves every return type. Methods returning counts, ids
  // or values get the same number converted, and the test ignores it.
  tresult Hit(int slot) {
    hit = slot;
    return kResultOk;
  }
  // Only the slot is recorded: no interface is handed out and no count changes, so a spy can live
  // on the stack.
  tresult queryInterface(const TUID, void**) override { return Hit(0); }
  uint32 addRef() override { return Hit(1); }
  uint32 release() override { return Hit(2); }
};

struct PluginBaseSlots {
  // ComponentSpy and ControllerSpy both put initialize and terminate here, and the methods that
  // follow begin at 5.
  static constexpr int kInitialize = 3, kTerminate = 4;
};

// Ten slots in all: the three shared ones, then 3 to 9 in declaration order, matching the row
// count of 10.
struct FactorySpy : Spy<IPluginFactory3> {
  tresult getFactoryInfo(PFactoryInfo*) override { return Hit(3); }
  int32 countClasses() override { return Hit(4); }
  tresult getClassInfo(int32, PClassInfo*) override { return Hit(5); }
  tresult createInstance(FIDString, FIDString, void**) override { return Hit(6); }
  tresult getClassInfo2(int32, PClassInfo2*) override { return Hit(7); }
  tresult getClassInfoUnicode(int32, PClassInfoW*) override { return Hit(8); }
  tresult setHostContext(FUnknown*) override { return Hit(9); }
};

// Fourteen slots: 0 to 4 as in the controller, then the component's own methods at 5 to 13.
struct ComponentSpy : Spy<IComponent> {
  tresult initialize(FUnknown*) override { return Hit(PluginBaseSlots::kInitialize); }
  tresult terminate() override { return Hit(PluginBaseSlots::kTerminate); }
  tresult getControllerClassId(TUID) override { return Hit(5); }
  tresult setIoMode(IoMode) override { return Hit(6); }
  int32 getBusCount(MediaType, BusDirection) override { return Hit(7); }
  tresult getBusInfo(MediaType, BusDirection, int32, BusInfo&) override { return Hit(8); }
  tresult getRoutingInfo(RoutingInfo&, RoutingInfo&) override { return Hit(9); }
  tresult activateBus(MediaType, BusDirection, int32, TBool) override { return Hit(10); }
  tresult setActive(TBool) override { return Hit(11); }
  tresult setState(IBStream*) override { return Hit(12); }
  tresult getState(IBStream*) override { return Hit(13); }
};

// Slots 3 to 10 follow straight after the shared three, giving the 11 in its row.
struct ProcessorSpy : Spy<IAudioProcessor> {
  tresult setBusArrangements(SpeakerArrangement*, int32, SpeakerArrangement*, int32) override {
    return Hit(3);
  }
  tresult getBusArrangement(BusDirection, int32, SpeakerArrangement&) override { return Hit(4); }
  tresult canProcessSampleSize(int32) override { return Hit(5); }
  uint32 getLatencySamples() override { return Hit(6); }
  tresult setupProcessing(ProcessSetup&) override { return Hit(7); }
  tresult setProcessing(TBool) override { return Hit(8); }
  tresult process(ProcessData&) override { return Hit(9); }
  uint32 getTailSamples() override { return Hit(10); }
};

// A single method at slot 3, so four slots.
struct ContextRequirementsSpy : Spy<IProcessContextRequirements> {
  uint32 getProcessContextRequirements() override { return Hit(3); }
};

// Eighteen slots, 0 to 17; setComponentState at 5 must come right after terminate.
struct ControllerSpy : Spy<IEditController> {
  tresult initialize(FUnknown*) override { return Hit(PluginBaseSlots::kInitialize); }
  tresult terminate() override { return Hit(PluginBaseSlots::kTerminate); }
  tresult setComponentState(IBStream*) override { return Hit(5); }
  tresult setControllerState(IBStream*) override { return Hit(6); }
  tresult getControllerState(IBStream*) override { return Hit(7); }
  int32 getParameterCount() override { return Hit(8); }
  tresult getParameterInfo(int32, ParameterInfo&) override { return Hit(9); }
  tresult getParamStringByValue(ParamID, ParamValue, String128) override { return Hit(10); }
  tresult getParamValueByString(ParamID, TChar*, ParamValue&) override { return Hit(11); }
  ParamValue normalizedParamToPlain(ParamID, ParamValue) override { return Hit(12); }
  ParamValue plainParamToNormalized(ParamID, ParamValue) override { return Hit(13); }
  ParamValue getParamNormalized(ParamID) override { return Hit(14); }
  tresult setParamNormalized(ParamID, ParamValue) override { return Hit(15); }
  tresult setComponentHandler(IComponentHandler*) override { return Hit(16); }
  // Hit returns a result code, not a pointer, so the slot is recorded and null is returned;
  // getParameterData and addParameterData below do the same.
  IPlugView* createView(FIDString) override {
    Hit(17);
    return nullptr;
  }
};

// Only three methods of its own, so its row expects 6 slots.
struct Controller2Spy : Spy<IEditController2> {
  tresult setKnobMode(KnobMode) override { return Hit(3); }
  tresult openHelp(TBool) override { return Hit(4); }
  tresult openAboutBox(TBool) override { return Hit(5); }
};

// Twelve methods at 3 to 14, giving 15 slots.
struct UnitInfoSpy : Spy<IUnitInfo> {
  int32 getUnitCount() override { return Hit(3); }
  tresult getUnitInfo(int32, UnitInfo&) override { return Hit(4); }
  int32 getProgramListCount() override { return Hit(5); }
  tresult getProgramListInfo(int32, ProgramListInfo&) override { return Hit(6); }
  tresult getProgramName(ProgramListID, int32, String128) override { return Hit(7); }
  tresult getProgramInfo(ProgramListID, int32, CString, String128) override { return Hit(8); }
  tresult hasProgramPitchNames(ProgramListID, int32) override { return Hit(9); }
  tresult getProgramPitchName(ProgramListID, int32, int16, String128) override { return Hit(10); }
  UnitID getSelectedUnit() override { return Hit(11); }
  tresult selectUnit(UnitID) override { return Hit(12); }
  tresult getUnitByBus(MediaType, BusDirection, int32, int32, UnitID&) override { return Hit(13); }
  tresult setUnitProgramData(int32, int32, IBStream*) override { return Hit(14); }
};

// Twelve view methods at 3 to 14, the same count as IUnitInfo, so its row also expects 15.
struct ViewSpy : Spy<IPlugView> {
  tresult isPlatformTypeSupported(FIDString) override { return Hit(3); }
  tresult attached(void*, FIDString) override { return Hit(4); }
  tresult removed() override { return Hit(5); }
  tresult onWheel(float) override { return Hit(6); }
  tresult onKeyDown(char16, int16, int16) override { return Hit(7); }
  tresult onKeyUp(char16, int16, int16) override { return Hit(8); }
  tresult getSize(ViewRect*) override { return Hit(9); }
  tresult onSize(ViewRect*) override { return Hit(10); }
  tresult onFocus(TBool) override { return Hit(11); }
  tresult setFrame(IPlugFrame*) override { return Hit(12); }
  tresult canResize() override { return Hit(13); }
  tresult checkSizeConstraint(ViewRect*) override { return Hit(14); }
};

// A single method at slot 3, so four slots.
struct ScaleSpy : Spy<IPlugViewContentScaleSupport> {
  tresult setContentScaleFactor(ScaleFactor) override { return Hit(3); }
};

// Four stream methods follow the shared three, making seven slots.
struct StreamSpy : Spy<IBStream> {
  tresult read(void*, int32, int32*) override { return Hit(3); }
  tresult write(void*, int32, int32*) override { return Hit(4); }
  tresult seek(int64, int32, int64*) override { return Hit(5); }
  tresult tell(int64*) override { return Hit(6); }
};

// The three edit calls take 3 to 5 and restartComponent takes 6, making seven slots.
struct ComponentHandlerSpy : Spy<IComponentHandler> {
  tresult beginEdit(ParamID) override { return Hit(3); }
  tresult performEdit(ParamID, ParamValue) override { return Hit(4); }
  tresult endEdit(ParamID) override { return Hit(5); }
  tresult restartComponent(int32) override { return Hit(6); }
};

struct UnitHandlerSpy : Spy<IUnitHandler> {
  tresult notifyUnitSelection(UnitID) override { return Hit(3); }
  tresult notifyProgramListChange(ProgramListID, int32) override { return Hit(4); }
};

// This createInstance belongs to the host interface and sits at 4, not at the factory's 6.
struct HostApplicationSpy : Spy<IHostApplication> {
  tresult getName(String128) override { return Hit(3); }
  tresult createInstance(TUID, TUID, void**) override { return Hit(4); }
};

// getParameterCount sits at 3 here but at 8 in the controller; each spy numbers slots only within
// its own interface.
struct ParameterChangesSpy : Spy<IParameterChanges> {
  int32 getParameterCount() override { return Hit(3); }
  IParamValueQueue* getParameterData(int32) override {
    Hit(4);
    return nullptr;
  }
  IParamValueQueue* addParameterData(const ParamID&, int32&) override {
    Hit(5);
    return nullptr;
  }
};

// Four queue methods at 3 to 6, making seven slots.
struct ParamValueQueueSpy : Spy<IParamValueQueue> {
  ParamID getParameterId() override { return Hit(3); }
  int32 getPointCount() override { return Hit(4); }
  tresult getPoint(int32, int32&, ParamValue&) override { return Hit(5); }
  tresult addPoint(int32, ParamValue, int32&) override { return Hit(6); }
};

struct EventListSpy : Spy<IEventList> {
  int32 getEventCount() override { return Hit(3); }
  tresult getEvent(int32, Event&) override { return Hit(4); }
  tresult addEvent(Event&) override { return Hit(5); }
};

// A single method at slot 3, so four slots.
struct FrameSpy : Spy<IPlugFrame> {
  tresult resizeView(IPlugView*, ViewRect*) override { return Hit(3); }
};

// The Linux run-loop interfaces are checked the same way: four methods at 3 to 6.
struct RunLoopSpy : Spy<Linux::IRunLoop> {
  tresult registerEventHandler(Linux::IEventHandler*, Linux::FileDescriptor) override {
    return Hit(3);
  }
  tresult unregisterEventHandler(Linux::IEventHandler*) override { return Hit(4); }
  tresult registerTimer(Linux::ITimerHandler*, Linux::TimerInterval) override { return Hit(5); }
  tresult unregisterTimer(Linux::ITimerHandler*) override { return Hit(6); }
};

// Handlers return nothing, so Hit's result is discarded and only the recorded slot matters.
struct EventHandlerSpy : Spy<Linux::IEventHandler> {
  void onFDIsSet(Linux::FileDescriptor) override { Hit(3); }
};

struct TimerHandlerSpy : Spy<Linux::ITimerHandler> {
  void onTimer() override { Hit(3); }
};

// The slots each spy's calls land in, in vtable order.
template <typename SpyType>
std::vector<int> SlotsHit(int slotCount) {
  // A fresh spy for each row, so no record carries over between interfaces.
  SpyType spy;
  // Reads the vtable pointer from the start of the object, where the common C++ ABI keeps it for a
  // class with a single chain of bases.
  void** vtable = *reinterpret_cast<void***>(&spy);
  std::vector<int> hits;
  // The loop reads slotCount entries, so each row's count must equal the interface's full method
  // total, including the shared three.
  for (int slot = 0; slot < slotCount; ++slot) {
    // Reset before each call, so a slot whose method records nothing reads as -1 rather than as
    // the previous slot.
    spy.hit = -1;
    // Every spy method ignores its arguments, so a call without them is
    // enough to learn which method sits in the slot.
    reinterpret_cast<void (*)(void*)>(vtable[slot])(&spy);
    hits.push_back(spy.hit);
  }
  return hits;
}

// Each row stores SlotsHit instantiated for its spy, so every spy type fits behind one function
// pointer.
struct SlotRow {
  const char* name;
  int slotCount;
  std::vector<int> (*slotsHit)(int);
};

// Counts are three plus the interface's own methods; for example, IPlugFrame is 3 + 1 = 4.
// IComponent adds the two slots shared with IEditController: 3 + 2 + 9 = 14.
const SlotRow kSlotRows[] = {
    {"IPluginFactory3", 10, SlotsHit<FactorySpy>},
    {"IComponent", 14, SlotsHit<ComponentSpy>},
    {"IAudioProcessor", 11, SlotsHit<ProcessorSpy>},
    {"IProcessContextRequirements", 4, SlotsHit<ContextRequirementsSpy>},
    {"IEditController", 18, SlotsHit<ControllerSpy>},
    {"IEditController2", 6, SlotsHit<Controller2Spy>},
    {"IUnitInfo", 15, SlotsHit<UnitInfoSpy>},
    {"IPlugView", 15, SlotsHit<ViewSpy>},
    {"IPlugViewContentScaleSupport", 4, SlotsHit<ScaleSpy>},
    {"IBStream", 7, SlotsHit<StreamSpy>},
    {"IComponentHandler", 7, SlotsHit<ComponentHandlerSpy>},
    {"IUnitHandler", 5, SlotsHit<UnitHandlerSpy>},
    {"IHostApplication", 5, SlotsHit<HostApplicationSpy>},
    {"IParameterChanges", 6, SlotsHit<ParameterChangesSpy>},
    {"IParamValueQueue", 7, SlotsHit<ParamValueQueueSpy>},
    {"IEventList", 6, SlotsHit<EventListSpy>},
    {"IPlugFrame", 4, SlotsHit<FrameSpy>},
    {"IRunLoop", 7, SlotsHit<RunLoopSpy>},
    {"IEventHandler", 4, SlotsHit<EventHandlerSpy>},
    {"ITimerHandler", 4, SlotsHit<TimerHandlerSpy>},
};

}  // namespace

TEST(VtableSlots, EveryMethodSitsInItsPublishedSlot) {
  for (const SlotRow& row : kSlotRows) {
    std::vector<int> expected;
    // The expected list runs from 0 to slotCount - 1; for IPlugFrame, that is 0, 1, 2, 3.
    for (int slot = 0; slot < row.slotCount; ++slot) expected.push_back(slot);
    // Streaming the name shows which interface failed, since all rows run in one test.
    EXPECT_EQ(row.slotsHit(row.slotCount), expected) << row.name;
  }
}
