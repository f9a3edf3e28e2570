/*
 * Applies parameter changes through SetParam on a reset plug-in, then inspects the stage members
 * and editor controls that each change should reach. Each test covers one mapping: tube choices to
 * stage curve index and bias, tone stack type to the stack switch and greyed knobs, knob values
 * scaled down by ten, and microphone type and geometry to the pictures. The last test covers input
 * filter type to a newly set-up filter object. The stage members are read directly, and CabPeek
 * and MicPeek expose the cab and mic members the stages keep to themselves.
 */
#include <gtest/gtest.h>

#include <typeinfo>

#include "PlugTestKit.h"
#include "dsp/InputFilterAxebench.h"
#include "dsp/InputFilterFender.h"
#include "dsp/InputFilterMarshall.h"
#include "dsp/InputFilterMesa.h"
#include "platform/framework/editor/IGraphics.h"

namespace {

// Resolves an editor control from an index the plug-in stored, such as the entries of
// mToneControls or mMicPictures.
IControl* Control(BrivoxAxebench& plug, int idx) { return plug.GetGUI()->GetControl(idx); }

}  // namespace

TEST(ParameterMapping, PreAmpTubesSetCurveAndBiasOfTheirOwnStagesOnly) {
  struct Tube {
    const char* name;
    int highGainCurve;
    double highGainBias;
    int preAmpCurve;
    double preAmpBias;
  };
  // Rows follow the parameter's values 0..5. For each tube, the pre-amp curve is the high-gain
  // curve plus one, for example 6 and 7 for value 1.
  const Tube tubes[] = {
      {"12AX7", 0, 2.148689, 1, 1.205537}, {"ECC83", 6, 1.973728, 7, 1.091915},
      {"ECC81", 8, 3.612868, 9, 1.773377}, {"12AY7", 2, 3.716055, 3, 1.767489},
      {"12AT7", 4, 3.527009, 5, 1.765643}, {"7025", 10, 1.931339, 11, 1.078948},
  };
  auto plug = ResetPlug();
  // Stage 0 is the one the high-gain tube parameter drives; stages 1 and 2 follow the pre-amp tube
  // parameter.
  const TubeStage* stages = plug->mTubeAmp.mPreAmp.mStages;
  for (int value = 0; value < 6; ++value) {
    const Tube& tube = tubes[value];
    SCOPED_TRACE(tube.name);
    // The other parameter holds the tube at the opposite end of the table.
    const Tube& other = tubes[5 - value];
    // Setting the pre-amp tube first and the high-gain tube second shows that a high-gain change
    // leaves stage 1 alone. For value 0, stage 0 gets curve 0 and stage 1 keeps curve 11 from tube
    // 5.
    SetParam(*plug, kPreAmpTubeType, 5 - value);
    SetParam(*plug, kHighGainTubeType, value);
    EXPECT_EQ(stages[0].mCurveIndex, tube.highGainCurve);
    EXPECT_EQ(stages[0].mBias, tube.highGainBias);
    EXPECT_EQ(stages[1].mCurveIndex, other.preAmpCurve);
    EXPECT_EQ(stages[1].mBias, other.preAmpBias);

    // The order is reversed here: the pre-amp change must reach both stages 1 and 2, while stage 0
    // keeps the high-gain tube set just before.
    SetParam(*plug, kHighGainTubeType, 5 - value);
    SetParam(*plug, kPreAmpTubeType, value);
    for (int stage : {1, 2}) {
      EXPECT_EQ(stages[stage].mCurveIndex, tube.preAmpCurve);
      EXPECT_EQ(stages[stage].mBias, tube.preAmpBias);
    }
    EXPECT_EQ(stages[0].mCurveIndex, other.highGainCurve);
  }
}

TEST(ParameterMapping, PowerTubesTakeTheOddCurveAndLeaveTheSpeakerAlone) {
  const int curves[] = {19, 15, 17, 13, 21, 23};  // 6550 EL34 EL84 6L6 KT88 KT66
  auto plug = ResetPlug();
  // A non-default speaker is chosen first, so a power tube change that disturbed the cab model
  // would show up as a different speaker index.
  SetParam(*plug, kSpeakerModel, 2);
  for (int value = 0; value < 6; ++value) {
    SetParam(*plug, kPowerAmpTubeType, value);
    // Every power stage must carry the same curve; each expected curve is odd.
    for (const TubeStage& stage : plug->mTubeAmp.mPowerStages) {
      EXPECT_EQ(stage.mCurveIndex, curves[value]) << value;
    }
    EXPECT_EQ(CabPeek::Speaker(plug->mCabSim), 2);
  }
}

TEST(ParameterMapping, ToneStackTypeSwitchesTheStackAndGreysTheKnobsItLacks) {
  struct Step {
    const char* type;
    double value;
    bool stackOn;
    int stackType;
    bool lowGrey, midGrey, highGrey;
  };
  // "None" switches the stack off and greys all three knobs without changing mType. Type V greys
  // only Mid. Type V is reached once from None and once from Type F, so greying that depended on
  // the previous type would fail one of the two.
  const Step steps[] = {
      {"Type M", 1, true, 1, false, false, false},
      {"None", 4, false, 1, true, true, true},  // the last circuit stays selected
      {"Type V", 3, true, 3, false, true, false},
      {"Type F", 0, true, 0, false, false, false},
      {"Type V", 3, true, 3, false, true, false},
      {"Type MS", 2, true, 2, false, false, false},
  };
  auto plug = ResetPlug();
  // mToneControls holds the editor indices of the Low, Mid and High knobs, in that order.
  EXPECT_EQ(plug->mToneControls[0], 3);
  for (const Step& step : steps) {
    SCOPED_TRACE(step.type);
    SetParam(*plug, kToneStackType, step.value);
    EXPECT_EQ(plug->mTubeAmp.mToneStackOn, step.stackOn);
    EXPECT_EQ(plug->mTubeAmp.mToneStack.mType, step.stackType);
    EXPECT_EQ(Control(*plug, plug->mToneControls[0])->IsGrayed(), step.lowGrey);
    EXPECT_EQ(Control(*plug, plug->mToneControls[1])->IsGrayed(), step.midGrey);
    EXPECT_EQ(Control(*plug, plug->mToneControls[2])->IsGrayed(), step.highGrey);
  }
}

// For each knob, all three raw values are set with Set alone, and only that knob's OnParamChange
// runs. The stack must still take all three, for example 3.0, 2.0 and 8.0 as 0.3, 0.2 and 0.8.
TEST(ParameterMapping, AnyToneKnobRecomputesTheStackFromAllThree) {
  auto plug = ResetPlug();
  for (int knob : {kLow, kMid, kHigh}) {
    SCOPED_TRACE(knob);
    plug->GetParam(kLow)->Set(3.0);
    plug->GetParam(kMid)->Set(2.0);
    plug->GetParam(kHigh)->Set(8.0);
    plug->OnParamChange(knob);
    const TubeAmp& amp = plug->mTubeAmp;
    EXPECT_EQ(amp.mLow, 0.3);
    EXPECT_EQ(amp.mMid, 0.2);
    EXPECT_EQ(amp.mHigh, 0.8);
    // A copy of the stack is given the expected controls directly. Equal coefficients show that
    // the plug-in passed all three values in a single SetControls.
    ToneStack recomputed = amp.mToneStack;
    recomputed.SetControls(0.3, 0.2, 0.8);
    EXPECT_EQ(amp.mToneStack.mB0, recomputed.mB0);
    EXPECT_EQ(amp.mToneStack.mB3, recomputed.mB3);
    EXPECT_EQ(amp.mToneStack.mA3, recomputed.mA3);
    // Back to the defaults, so the next knob's change is what moves them.
    for (int each : {kLow, kMid, kHigh}) SetParam(*plug, each, 5.0);
  }
}

TEST(ParameterMapping, MicrophoneTypeSelectsTheModelAndShowsOnlyItsPicture) {
  auto plug = ResetPlug();
  // The order 2, 0, 3, 1 moves away from every type at least once, so the previously shown picture
  // must become hidden each time.
  for (int type : {2, 0, 3, 1}) {
    SetParam(*plug, kMicrophoneType, type);
    EXPECT_EQ(MicPeek::Type(plug->mMicSim), type);
    for (int picture = 0; picture < 4; ++picture) {
      EXPECT_EQ(Control(*plug, plug->mMicPictures[picture])->IsHidden(), picture != type)
          << "type " << type << ", picture " << picture;
    }
  }
}

// Distance moves only the left edge and angle only the tops. Distance 15 shifts left by 88 pixels
// and 30 by 176. At 45 degrees every top reaches 360 whatever its base; at 0 degrees they return
// to their bases.
TEST(ParameterMapping, DistanceMovesThePicturesAcrossAndAngleMovesThemUp) {
  struct Step {
    int param;
    double value;
    int left;
    int tops[4];
  };
  // Base corners: left 264 for all four, tops 443, 443, 427, 432.
  const Step steps[] = {
      {-1, 0, 293, {387, 387, 382, 384}},  // the defaults, 5 cm and 30 degrees
      {kMicDistance, 15, 352, {387, 387, 382, 384}},
      {kMicAngle, 45, 352, {360, 360, 360, 360}},
      {kMicDistance, 30, 440, {360, 360, 360, 360}},
      {kMicAngle, 0, 440, {443, 443, 427, 432}},
      {kMicDistance, 0, 264, {443, 443, 427, 432}},
  };
  auto plug = ResetPlug();
  for (const Step& step : steps) {
    // A negative param marks the step that checks the defaults before anything is changed.
    if (step.param >= 0) SetParam(*plug, step.param, step.value);
    for (int i = 0; i < 4; ++i) {
      const IRECT rect = Control(*plug, plug->mMicPictures[i])->GetRECT();
      EXPECT_EQ(rect.L, step.left) << step.param << " " << step.value << ", picture " << i;
      EXPECT_EQ(rect.T, step.tops[i]) << step.param << " " << step.value << ", picture " << i;
    }
  }
}

TEST(ParameterMapping, SwitchesAndLevelsReachTheirStageMembers) {
  auto plug = ResetPlug();
  SetParam(*plug, kCabinetType, 0);
  EXPECT_FALSE(plug->mCabSim.mClosedCabinet);
  SetParam(*plug, kCabinetType, 1);
  EXPECT_TRUE(plug->mCabSim.mClosedCabinet);
  SetParam(*plug, kHighGainStage, 0);
  EXPECT_FALSE(plug->mTubeAmp.mPreAmp.mHighGainOn);
  // Knob values reach the stage divided by ten: 7.5 becomes 0.75 in the pre-amp and in its current
  // input filter.
  SetParam(*plug, kGain, 7.5);
  EXPECT_EQ(plug->mTubeAmp.mPreAmp.mGain, 0.75);
  EXPECT_EQ(plug->mTubeAmp.mPreAmp.mInputFilter->mGain, 0.75);
  // Master volume is scaled the same way: 2.5 becomes 0.25.
  SetParam(*plug, kMasterVolume, 2.5);
  EXPECT_EQ(plug->mTubeAmp.mMaster, 0.25);
  SetParam(*plug, kSpeakerModel, 3);
  EXPECT_EQ(CabPeek::Speaker(plug->mCabSim), 3);
}

TEST(ParameterMapping, InputFilterTypeInstallsItsFilterSetUpFromTheCurrentGain) {
  InputFilterAxebench axebench;
  InputFilterFender fender;
  InputFilterMarshall marshall;
  InputFilterMesa mesa;
  // Local references indexed by the parameter value, one per filter class, to compare against what
  // the plug-in installs.
  InputFilter* expected[] = {&axebench, &fender, &marshall, &mesa};
  auto plug = ResetPlug();
  SetParam(*plug, kGain, 2.0);
  // The order 1, 2, 3, 0 ends on type 0 after leaving it, so the default type is also checked as a
  // replacement.
  for (int type : {1, 2, 3, 0}) {
    SetParam(*plug, kInputFilterType, type);
    const InputFilter& filter = *plug->mTubeAmp.mPreAmp.mInputFilter;
    InputFilter& reference = *expected[type];
    // The reference takes the installed filter's sample rate and the current gain, 2.0 divided by
    // ten. The frequency and gain must then match a filter set up the same way, and typeid must
    // show the matching class.
    reference.mSampleRate = filter.mSampleRate;
    reference.SetGain(0.2);
    EXPECT_EQ(typeid(filter), typeid(reference)) << type;
    EXPECT_EQ(filter.mFreq, reference.mFreq) << type;
    EXPECT_EQ(filter.mGain, reference.mGain) << type;
  }
}
