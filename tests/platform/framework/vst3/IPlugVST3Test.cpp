/*
 * Tests the VST3 wrapper's single object, which acts as both component and edit controller. They
 * cover which pointer answers each interface query, how parameters are described and converted
 * between text, normalised and plain values, and how the presets appear as one program list
 * selected through the preset parameter. They also check the saved-state byte layout, the host
 * calls recorded by the spy handler, and the life cycle and setupProcessing. Each test gets a
 * fresh Vst3TestPlug initialised with no context. Teardown checks that every plug made in the test
 * is gone and that the handler holds no reference taken by the plug.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "Vst3TestKit.h"
#include "platform/framework/ByteChunk.h"
#include "platform/vst3/IConnectionPoint.h"
#include "platform/vst3/IHostApplication.h"
#include "platform/vst3/Text.h"

using namespace vst3test;
using namespace Steinberg;
using Info = Vst::ParameterInfo;

namespace {

constexpr ParamID kBypass = IPlugVST3::kBypassParamId;
constexpr ParamID kPreset = IPlugVST3::kPresetParamId;

// Host-facing strings are 128-unit UTF-16 fields; converting them to UTF-8 lets the tests compare
// them with plain literals.
std::string Text(const char16* text) { return Utf16ToUtf8(text, Vst::kString128Units); }

// Builds the state bytes in the layout the tests expect: each parameter value as a double, in
// index order, then the bypass flag as an int32. With four values that is 32 plus 4 bytes, which
// is the 36 bytes the short-state rows cut from.
std::vector<unsigned char> StateBytes(const std::vector<double>& values, int32_t bypass) {
  ByteChunk chunk;
  for (double value : values) chunk.PutDouble(value);
  chunk.PutInt32(bypass);
  return std::vector<unsigned char>(chunk.GetBytes(), chunk.GetBytes() + chunk.Size());
}

class IPlugVST3Test : public ::testing::Test {
 protected:
  void SetUp() override {
    mPlug = new Vst3TestPlug;
    ASSERT_EQ(mPlug->initialize(nullptr), kResultOk);
  }
  // release returning 0 means the test holds the last reference. sAlive counts every test plug,
  // including ones made inside a test. A handler count of 1 means each addRef the plug made on it
  // was matched by a release.
  void TearDown() override {
    mPlug->terminate();
    EXPECT_EQ(mPlug->release(), 0u);
    EXPECT_EQ(Vst3TestPlug::sAlive, 0);
    EXPECT_EQ(mHandler.mRefs, 1) << "the handler's references were not given back";
  }

  Vst3TestPlug* mPlug = nullptr;
  HandlerSpy mHandler;
};

}  // namespace

// ---- Interfaces

TEST_F(IPlugVST3Test, EachInterfaceAnswersWithItsOwnSubobject) {
  // FUnknown and IPluginBase must answer with this IComponent pointer, so that every interface
  // leads back to one identity.
  Vst::IComponent* pComponent = mPlug;
  struct Row {
    const char* name;
    const char* iid;
    void* expected;
  };
  const Row rows[] = {
      {"FUnknown", FUnknown::iid, pComponent},
      {"IPluginBase", IPluginBase::iid, pComponent},
      {"IComponent", Vst::IComponent::iid, pComponent},
      {"IAudioProcessor", Vst::IAudioProcessor::iid, static_cast<Vst::IAudioProcessor*>(mPlug)},
      {"IProcessContextRequirements", Vst::IProcessContextRequirements::iid,
       static_cast<Vst::IProcessContextRequirements*>(mPlug)},
      {"IEditController", Vst::IEditController::iid, static_cast<Vst::IEditController*>(mPlug)},
      {"IEditController2", Vst::IEditController2::iid, static_cast<Vst::IEditController2*>(mPlug)},
      {"IUnitInfo", Vst::IUnitInfo::iid, static_cast<Vst::IUnitInfo*>(mPlug)},
  };
  for (const Row& row : rows) {
    void* pInterface = nullptr;
    ASSERT_EQ(mPlug->queryInterface(row.iid, &pInterface), kResultOk) << row.name;
    EXPECT_EQ(pInterface, row.expected) << row.name;
    // Whichever interface it is asked through, FUnknown is the same pointer.
    void* pUnknown = nullptr;
    ASSERT_EQ(static_cast<FUnknown*>(pInterface)->queryInterface(FUnknown::iid, &pUnknown),
              kResultOk);
    EXPECT_EQ(pUnknown, static_cast<void*>(pComponent)) << row.name;
    // Each successful queryInterface added a reference, taking the count to 3; these two releases
    // bring it back to the fixture's single reference.
    EXPECT_EQ(mPlug->release(), 2u);
    EXPECT_EQ(mPlug->release(), 1u);
  }
  // The audio processor and edit controller are different subobjects, so each cast must give a
  // different address.
  EXPECT_NE(rows[3].expected, rows[5].expected);
}

TEST_F(IPlugVST3Test, RefusesInterfacesOfASeparateController) {
  for (const char* iid : {Vst::IConnectionPoint::iid.data, Vst::IHostApplication::iid.data}) {
    // pInterface starts non-null so the test shows that a refused query writes nullptr into it.
    void* pInterface = mPlug;
    EXPECT_EQ(mPlug->queryInterface(iid, &pInterface), kNoInterface);
    EXPECT_EQ(pInterface, nullptr);
  }
  // A count of 2 after addRef proves the refused queries added no reference.
  EXPECT_EQ(mPlug->addRef(), 2u);
  EXPECT_EQ(mPlug->release(), 1u);
  TUID controller;
  // Component and controller are one object, so no separate controller class is named.
  EXPECT_EQ(mPlug->getControllerClassId(controller), kNotImplemented);
}

// ---- Parameters

TEST_F(IPlugVST3Test, DescribesEveryParameterToTheHost) {
  struct Row {
    ParamID id;
    const char* title;
    const char* units;
    int32 stepCount;
    double defaultValue;
    int32 flags;
  };
  const Row rows[] = {
      {kGain, "Gain", "dB", 0, 30.0 / 45.0, Info::kCanAutomate},
      {kSwitch, "Switch", "", 1, 1.0, Info::kCanAutomate | Info::kIsList},
      {kTube, "Tube", "", 2, 0.5, Info::kCanAutomate | Info::kIsList},
      {kLevel, "Level", "", 0, 0.5, Info::kCanAutomate},
      {kBypass, "Bypass", "", 1, 0.0, Info::kCanAutomate | Info::kIsBypass},
      {kPreset, "Preset", "", 2, 0.0, Info::kIsProgramChange | Info::kIsList},
  };
  // Six parameters in this order: the four test parameters, then bypass, then preset.
  ASSERT_EQ(mPlug->getParameterCount(), 6);
  for (int32 index = 0; index < 6; ++index) {
    const Row& row = rows[index];
    Info info;
    // The pattern fill makes any field that getParameterInfo leaves unwritten fail its comparison
    // instead of passing by chance on zeroed memory.
    std::memset(&info, 0x5A, sizeof info);
    ASSERT_EQ(mPlug->getParameterInfo(index, info), kResultOk) << index;
    EXPECT_EQ(info.id, row.id) << index;
    EXPECT_EQ(Text(info.title), row.title) << index;
    EXPECT_EQ(Text(info.shortTitle), row.title) << index;
    EXPECT_EQ(Text(info.units), row.units) << index;
    EXPECT_EQ(info.stepCount, row.stepCount) << index;
    EXPECT_DOUBLE_EQ(info.defaultNormalizedValue, row.defaultValue) << index;
    EXPECT_EQ(info.unitId, Vst::kRootUnitId) << index;
    EXPECT_EQ(info.flags, row.flags) << index;
  }
  Info info;
  // An index one past the end and a negative index are both refused.
  EXPECT_EQ(mPlug->getParameterInfo(6, info), kResultFalse);
  EXPECT_EQ(mPlug->getParameterInfo(-1, info), kResultFalse);
}

TEST_F(IPlugVST3Test, ShowsAndReadsValuesAsText) {
  struct Row {
    ParamID id;
    double normalized;
    const char* text;
    // What reading the text back gives; negative when it reads as nothing.
    double readBack;
  };
  // List values snap to the nearest step. For Tube, 0.76 times 2 steps gives 1.52, which rounds to
  // step 2, "KT88", and reads back as 1.0. For Switch, 0.6 shows "on" and reads back as 1.0. Gain
  // 30/45 is 0 dB on its range of -30 to 15.
  const Row rows[] = {
      {kGain, 30.0 / 45.0, "0.0", 30.0 / 45.0},
      {kGain, 1.0, "15.0", 1.0},
      {kSwitch, 0.0, "off", 0.0},
      {kSwitch, 0.6, "on", 1.0},
      {kTube, 0.5, "EL34", 0.5},
      {kTube, 0.76, "KT88", 1.0},
      {kBypass, 1.0, "on", 1.0},
      {kBypass, 0.2, "off", 0.0},
      {kPreset, 0.0, "Clean", 0.0},
      {kPreset, 0.5, "Crunch", 0.5},
      {kPreset, 0.9, "Lead", 1.0},
  };
  for (const Row& row : rows) {
    Vst::String128 text;
    ASSERT_EQ(mPlug->getParamStringByValue(row.id, row.normalized, text), kResultOk) << row.text;
    EXPECT_EQ(Text(text), row.text);
    double value = -1.0;
    ASSERT_EQ(mPlug->getParamValueByString(row.id, text, value), kResultOk) << row.text;
    EXPECT_NEAR(value, row.readBack, 1e-12) << row.text;
  }
  // Text naming no entry is refused for both list parameters, an unknown id is refused, and a
  // refusal leaves value as it was.
  Vst::String128 text;
  CopyUtf8ToUtf16("EL99", text, Vst::kString128Units);
  double value = -1.0;
  EXPECT_EQ(mPlug->getParamValueByString(kTube, text, value), kResultFalse);
  EXPECT_EQ(mPlug->getParamValueByString(kPreset, text, value), kResultFalse);
  EXPECT_EQ(mPlug->getParamStringByValue(77, 0.5, text), kResultFalse);
  EXPECT_EQ(value, -1.0);
}

TEST_F(IPlugVST3Test, ConvertsBetweenNormalisedAndPlain) {
  struct Row {
    ParamID id;
    double normalized;
    double plain;
    double backToNormalized;
  };
  // Gain spans 45 dB from -30, so 0.5 gives -7.5. Level spans 0 to 10, so 0.25 gives 2.5. Tube 0.2
  // times 2 gives 0.4, which rounds to plain 0, so it converts back to 0.0 and not to 0.2.
  const Row rows[] = {
      {kGain, 0.5, -7.5, 0.5},
      {kLevel, 0.25, 2.5, 0.25},
      {kTube, 0.5, 1.0, 0.5},
      {kTube, 0.2, 0.0, 0.0},
      {kSwitch, 0.5, 1.0, 1.0},
      {kBypass, 0.7, 1.0, 1.0},
      {kPreset, 0.5, 1.0, 0.5},
      {kPreset, 0.99, 2.0, 1.0},
  };
  for (const Row& row : rows) {
    const double plain = mPlug->normalizedParamToPlain(row.id, row.normalized);
    EXPECT_DOUBLE_EQ(plain, row.plain) << row.id << " " << row.normalized;
    EXPECT_DOUBLE_EQ(mPlug->plainParamToNormalized(row.id, plain), row.backToNormalized)
        << row.id << " " << row.normalized;
  }
}

// A host's value reaches the parameter, the plug-in and the editor, but is
// never sent back to the host.
TEST_F(IPlugVST3Test, SetParamNormalizedAppliesWithoutTellingTheHost) {
  mPlug->setComponentHandler(&mHandler);
  EXPECT_EQ(mPlug->setParamNormalized(kLevel, 0.8), kResultOk);
  // On Level's 0 to 10 range, normalised 0.8 is plain 8.0. The editor control keeps the normalised
  // value.
  EXPECT_DOUBLE_EQ(mPlug->GetParam(kLevel)->Value(), 8.0);
  EXPECT_DOUBLE_EQ(mPlug->getParamNormalized(kLevel), 0.8);
  EXPECT_EQ(mPlug->mChanges, std::vector<int>{kLevel});
  EXPECT_DOUBLE_EQ(mPlug->Graphics()->GetControl(mPlug->mLevelControl)->GetValue(), 0.8);

  EXPECT_EQ(mPlug->setParamNormalized(kBypass, 1.0), kResultOk);
  EXPECT_TRUE(mPlug->IsBypassed());
  EXPECT_DOUBLE_EQ(mPlug->getParamNormalized(kBypass), 1.0);
  // An unknown id is refused; none of these calls reaches the handler.
  EXPECT_EQ(mPlug->setParamNormalized(77, 1.0), kResultFalse);
  EXPECT_TRUE(mHandler.mCalls.empty());
}

// ---- Programs

TEST_F(IPlugVST3Test, OffersThePresetsAsOneProgramListOfTheRootUnit) {
  ASSERT_EQ(mPlug->getUnitCount(), 1);
  Vst::UnitInfo unit{};
  ASSERT_EQ(mPlug->getUnitInfo(0, unit), kResultOk);
  EXPECT_EQ(unit.id, Vst::kRootUnitId);
  EXPECT_EQ(unit.parentUnitId, Vst::kNoParentUnitId);
  EXPECT_FALSE(Text(unit.name).empty());
  EXPECT_EQ(unit.programListId, static_cast<int32>(kPreset));
  EXPECT_EQ(mPlug->getUnitInfo(1, unit), kResultFalse);

  ASSERT_EQ(mPlug->getProgramListCount(), 1);
  Vst::ProgramListInfo list{};
  ASSERT_EQ(mPlug->getProgramListInfo(0, list), kResultOk);
  EXPECT_EQ(list.id, static_cast<int32>(kPreset));
  EXPECT_EQ(Text(list.name), "Factory Presets");
  EXPECT_EQ(list.programCount, 3);
  EXPECT_EQ(mPlug->getProgramListInfo(1, list), kResultFalse);

  const char* names[] = {"Clean", "Crunch", "Lead"};
  Vst::String128 name;
  for (int32 i = 0; i < 3; ++i) {
    ASSERT_EQ(mPlug->getProgramName(list.id, i, name), kResultOk);
    EXPECT_EQ(Text(name), names[i]);
  }
  // Programs are asked for by list id, never by list index.
  EXPECT_EQ(mPlug->getProgramName(0, 0, name), kResultFalse);
  EXPECT_EQ(mPlug->getProgramName(list.id, 3, name), kResultFalse);
  // Programs carry no attributes, so getProgramInfo is refused.
  EXPECT_EQ(mPlug->getProgramInfo(list.id, 0, "MusicalInstrument", name), kResultFalse);
}

// The host selects a program through the preset parameter: on the UI
// thread and again with the next block. It is restored once, and the host
// hears of the new values only after its call, on the editor's timer.
TEST_F(IPlugVST3Test, PresetParameterRestoresThePresetOnce) {
  mPlug->setComponentHandler(&mHandler);
  ASSERT_EQ(PrepareToProcess(mPlug, Vst::kSample64, 64), kResultOk);

  // Normalised 1.0 selects the third preset, index 2, whose values are {6, 1, 2, 9}.
  ASSERT_EQ(mPlug->setParamNormalized(kPreset, 1.0), kResultOk);
  EXPECT_EQ(mPlug->GetCurrentPresetIdx(), 2);
  EXPECT_EQ(mPlug->Values(), (std::vector<double>{6.0, 1.0, 2.0, 9.0}));
  EXPECT_DOUBLE_EQ(mPlug->getParamNormalized(kPreset), 1.0);
  EXPECT_TRUE(mHandler.mCalls.empty()) << "the host was called back inside its call";
  // The restart deferred from setParamNormalized goes out only here, on the editor's timer.
  mPlug->OnIdle();
  EXPECT_EQ(mHandler.mCalls, std::vector<std::string>{"restart 4"});

  mPlug->mChanges.clear();
  ParamChanges same;
  // The same value again must not restore the preset a second time, so no parameter change is
  // reported.
  same.Add(kPreset, {{0, 1.0}});
  Block block(2, 2, 16, true);
  block.mData.inputParameterChanges = &same;
  ASSERT_EQ(mPlug->process(block.mData), kResultOk);
  EXPECT_TRUE(mPlug->mChanges.empty()) << "the preset was restored twice";

  ParamChanges other;
  other.Add(kPreset, {{0, 0.5}});
  block.mData.inputParameterChanges = &other;
  // 0.5 selects preset 1. Its Level of 5 is already in place while the block runs, but the host
  // call waits for the next OnIdle.
  ASSERT_EQ(mPlug->process(block.mData), kResultOk);
  EXPECT_EQ(mPlug->GetCurrentPresetIdx(), 1);
  EXPECT_DOUBLE_EQ(mPlug->mLevelWhileProcessing, 5.0);
  EXPECT_EQ(mHandler.mCalls.size(), 1u) << "the host was called from the audio thread";
  mPlug->OnIdle();
  EXPECT_EQ(mHandler.mCalls, (std::vector<std::string>{"restart 4", "restart 4"}));
}

// ---- Saved state

TEST_F(IPlugVST3Test, StateIsTheChunkFollowedByTheBypassFlag) {
  const std::vector<double> values = {-12.5, 0.0, 2.0, 7.5};
  // Values are set as plain values straight on the parameters, while bypass goes through the
  // host-facing setter.
  for (int i = 0; i < kNumTestParams; ++i) mPlug->GetParam(i)->Set(values[i]);
  mPlug->setParamNormalized(kBypass, 1.0);

  MemoryStream saved;
  // With mMaxPerCall set low, the saved bytes must still match StateBytes exactly.
  saved.mMaxPerCall = 5;
  ASSERT_EQ(mPlug->getState(&saved), kResultOk);
  EXPECT_EQ(saved.mBytes, StateBytes(values, 1));

  // pOther is never initialised; setState works on it all the same.
  auto* pOther = new Vst3TestPlug;
  MemoryStream restore(saved.mBytes);
  restore.mMaxPerCall = 3;
  ASSERT_EQ(pOther->setState(&restore), kResultOk);
  EXPECT_EQ(pOther->Values(), values);
  EXPECT_TRUE(pOther->IsBypassed());
  EXPECT_EQ(pOther->mChanges, (std::vector<int>{0, 1, 2, 3}));
  // Level 7.5 on its 0 to 10 range puts the editor control at 0.75.
  EXPECT_DOUBLE_EQ(pOther->Graphics()->GetControl(pOther->mLevelControl)->GetValue(), 0.75);
  pOther->release();
  // The plug keeps no reference to the stream after getState and setState.
  EXPECT_EQ(saved.mRefs, 1);
}

// A stream that ends early applies the whole values it holds; a value it
// cuts keeps the current one, and without the flag the restore fails.
TEST_F(IPlugVST3Test, ShortStatesApplyWhatTheyHoldAndFail) {
  const std::vector<double> stored = {-20.0, 0.0, 2.0, 9.5};
  const std::vector<double> defaults = {0.0, 1.0, 1.0, 5.0};
  const std::vector<unsigned char> full = StateBytes(stored, 2);
  struct Row {
    size_t bytes;
    tresult result;
    std::vector<double> values;
    bool bypassed;
  };
  // For 35 bytes, all four doubles are whole and applied, but the cut flag fails the restore. For
  // 20 bytes, two whole doubles are applied and the cut third keeps its default of 1.0. Flag value
  // 2 counts as bypassed.
  const Row rows[] = {
      {full.size(), kResultOk, stored, true},
      {full.size() - 1, kResultFalse, stored, false},
      {32, kResultFalse, stored, false},
      {20, kResultFalse, {-20.0, 0.0, 1.0, 5.0}, false},
      {3, kResultFalse, defaults, false},
      {0, kResultFalse, defaults, false},
  };
  for (const Row& row : rows) {
    auto* pPlug = new Vst3TestPlug;
    MemoryStream stream(std::vector<unsigned char>(full.begin(), full.begin() + row.bytes));
    EXPECT_EQ(pPlug->setState(&stream), row.result) << row.bytes;
    EXPECT_EQ(pPlug->Values(), row.values) << row.bytes;
    EXPECT_EQ(pPlug->IsBypassed(), row.bypassed) << row.bytes;
    // Even a failing restore reports all four parameters as changed.
    EXPECT_EQ(pPlug->mChanges.size(), 4u) << row.bytes;
    pPlug->release();
  }
  EXPECT_EQ(mPlug->setState(nullptr), kInvalidArgument);
  EXPECT_EQ(mPlug->getState(nullptr), kInvalidArgument);
}

// The state lives in the component; the controller's own slots have none,
// and the controller's copy of the component state is already in place.
TEST_F(IPlugVST3Test, ControllerStateSlotsHoldNothing) {
  MemoryStream stream(StateBytes({1, 2, 3, 4}, 0));
  EXPECT_EQ(mPlug->setControllerState(&stream), kNotImplemented);
  EXPECT_EQ(mPlug->getControllerState(&stream), kNotImplemented);
  // setComponentState succeeds without reading: the stream position stays 0 and the values stay at
  // their defaults.
  EXPECT_EQ(mPlug->setComponentState(&stream), kResultOk);
  EXPECT_EQ(stream.mPos, 0u);
  EXPECT_EQ(mPlug->Values(), (std::vector<double>{0.0, 1.0, 1.0, 5.0}));
}

// ---- Host notifications

TEST_F(IPlugVST3Test, EditorEditsAndPresetChangesReachTheHost) {
  ASSERT_EQ(mPlug->setComponentHandler(&mHandler), kResultTrue);
  // setComponentHandler takes its own reference, so the spy's count goes from 1 to 2.
  EXPECT_EQ(mHandler.mRefs, 2);
  mPlug->BeginInformHostOfParamChange(kTube);
  mPlug->SetParameterFromGUI(kTube, 1.0);
  mPlug->EndInformHostOfParamChange(kTube);
  mPlug->RestorePreset(0);
  EXPECT_EQ(mHandler.mCalls,
            (std::vector<std::string>{"begin 2", "perform 2 1", "end 2", "restart 4"}));

  // A program file renames the current preset: the host rereads the list.
  mHandler.mCalls.clear();
  mPlug->ModifyCurrentPreset("Mine");
  mPlug->InformHostOfProgramChange();
  EXPECT_EQ(mHandler.mCalls, (std::vector<std::string>{
                                 "restart 4", "programs " + std::to_string(kPreset) + " -1"}));

  // A null handler gives back the reference, and later notifications reach no one.
  EXPECT_EQ(mPlug->setComponentHandler(nullptr), kResultTrue);
  EXPECT_EQ(mHandler.mRefs, 1);
  mPlug->InformHostOfParamChange(kTube, 0.0);
  EXPECT_EQ(mHandler.mCalls.size(), 2u);
}

// ---- Life cycle

TEST_F(IPlugVST3Test, InitializeAndTerminateRepeat) {
  RunLoopSpy runLoop;
  RunLoopOwner context(&runLoop);
  // A second initialize on the initialised fixture plug is refused and must not keep the context.
  EXPECT_EQ(mPlug->initialize(&context), kResultFalse);
  EXPECT_EQ(context.mRefs, 1) << "a refused initialize kept the context";

  Vst::SpeakerArrangement mono = Vst::SpeakerArr::kMono;
  ASSERT_EQ(mPlug->setBusArrangements(&mono, 1, &mono, 1), kResultTrue);
  mPlug->setComponentHandler(&mHandler);
  for (int cycle = 0; cycle < 3; ++cycle) {
    EXPECT_EQ(mPlug->terminate(), kResultOk);
    // terminate releases the component handler.
    EXPECT_EQ(mHandler.mRefs, 1);
    EXPECT_EQ(mPlug->initialize(&context), kResultOk);
    // A successful initialize keeps one reference to the context until terminate.
    EXPECT_EQ(context.mRefs, 2);
    EXPECT_EQ(PrepareToProcess(mPlug, Vst::kSample32, 128), kResultOk);
    EXPECT_EQ(mPlug->setActive(0), kResultOk);
  }
  // Buses are as after the first initialize.
  Vst::SpeakerArrangement arrangement = 0;
  EXPECT_EQ(mPlug->getBusArrangement(Vst::kInput, 0, arrangement), kResultTrue);
  // Re-initialising restores the default stereo buses, undoing the mono arrangement set before the
  // loop.
  EXPECT_EQ(arrangement, Vst::SpeakerArr::kStereo);
  mPlug->terminate();
  EXPECT_EQ(context.mRefs, 1);
}

TEST_F(IPlugVST3Test, SetupProcessingResetsAtTheNewRateAndBlockSize) {
  struct Row {
    int32 sampleSize;
    int32 maxFrames;
    double rate;
    tresult result;
  };
  // An unknown sample size returns kResultFalse, while zero frames or a zero rate return
  // kInvalidArgument; none of these three resets the plug.
  const Row rows[] = {
      {Vst::kSample32, 512, 44100.0, kResultOk},
      {Vst::kSample64, 64, 1234567.8, kResultOk},
      {7, 512, 44100.0, kResultFalse},
      {Vst::kSample64, 0, 48000.0, kInvalidArgument},
      {Vst::kSample64, 512, 0.0, kInvalidArgument},
  };
  for (const Row& row : rows) {
    const int resets = mPlug->mResets;
    Vst::ProcessSetup setup{Vst::kRealtime, row.sampleSize, row.maxFrames, row.rate};
    ASSERT_EQ(mPlug->setupProcessing(setup), row.result) << row.maxFrames << " " << row.rate;
    if (row.result != kResultOk) {
      EXPECT_EQ(mPlug->mResets, resets);
      continue;
    }
    EXPECT_EQ(mPlug->mResets, resets + 1);
    EXPECT_DOUBLE_EQ(mPlug->mResetRate, row.rate);
    EXPECT_EQ(mPlug->mResetBlock, row.maxFrames);
  }
  EXPECT_EQ(mPlug->canProcessSampleSize(Vst::kSample32), kResultTrue);
  EXPECT_EQ(mPlug->canProcessSampleSize(Vst::kSample64), kResultTrue);
  EXPECT_EQ(mPlug->canProcessSampleSize(2), kResultFalse);
  EXPECT_EQ(mPlug->getLatencySamples(), 0u);
  EXPECT_EQ(mPlug->getTailSamples(), Vst::kNoTail);
  EXPECT_EQ(mPlug->getProcessContextRequirements(), 0u);
}
