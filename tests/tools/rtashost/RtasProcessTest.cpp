// Processes made, driven and rendered through the shell as an RTAS host
// does.

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "tests/conformance/AllocationTripwire.h"
#include "tests/tools/rtashost/RtasTestKit.h"
#include "tests/tools/shellhost/ShellChecks.h"
#include "tools/rtashost/RtasInstance.h"
#include "tools/vst3host/HostError.h"

namespace {

// Reads the control's current normalised value and has the process format that same value, so the
// text shows what the control holds now.
std::string ValueText(CEffectProcess* process, int index) {
  double value = -1.0;
  EXPECT_EQ(process->GetControlNormalized(index, &value), kRTASSuccess);
  char text[64];
  std::memset(text, 'x', sizeof text);
  EXPECT_EQ(process->GetControlValueString(index, value, text, sizeof text), kRTASSuccess);
  return text;
}

// Gain, ToneStack Type "Type MS", Presence, Cabinet type "Open", Mic.
// Distance, Input.
const ParamValues kSettings = {{2, 0.3}, {6, 0.5}, {10, 0.9}, {15, 0.0}, {18, 0.4}, {0, 0.7}};

}  // namespace

TEST_F(RtasHostTest, TheHostsControlsAreThePlugInsParameters) {
  // Two instances with different types, rates and block sizes. Control 15 set on the first must
  // leave the second unchanged.
  rtashost::RtasInstance first(mGroup, 0, 44100.0, 512);
  rtashost::RtasInstance second(mGroup, 1, 48000.0, 256);
  CEffectProcess* process = first.Process();
  EXPECT_EQ(process->GetEffectType(), mGroup->GetEffectType(0));
  // 23 controls, indexed 0 to 22, so -1 and 23 below fall just outside.
  ASSERT_EQ(process->GetNumControls(), 23);
  char name[64] = {};
  ASSERT_EQ(process->GetControlName(17, name, sizeof name), kRTASSuccess);
  EXPECT_STREQ(name, "Microphone Type");
  EXPECT_EQ(ValueText(process, 20), "0.0 dB");
  EXPECT_EQ(ValueText(process, 15), "Closed");

  // Normalised 0.0 on control 15 reads as Open, against its default Closed.
  ASSERT_EQ(process->SetControlNormalized(15, 0.0), kRTASSuccess);
  EXPECT_EQ(ValueText(process, 15), "Open");
  EXPECT_EQ(ValueText(second.Process(), 15), "Closed");
  for (int index : {-1, 23}) {
    EXPECT_EQ(process->SetControlNormalized(index, 0.5), kRTASFailure) << index;
  }
  // A normalised value below 0 is refused, just as an index outside the range is.
  EXPECT_EQ(process->SetControlNormalized(2, -0.1), kRTASFailure);
}

// type picks the effect type, channels is the input count the instance must report, and maxFrames
// is the block size for both the instance and the direct render.
struct RenderCase {
  int type;
  int channels;
  int maxFrames;
};

class RtasRenderTest : public RtasHostTest, public ::testing::WithParamInterface<RenderCase> {};

// The guitar phrase through the process comes out exactly as through the
// plug-in itself, on every output channel.
TEST_P(RtasRenderTest, TheRenderEqualsThePlugInsOwnOutput) {
  const RenderCase& c = GetParam();
  vst3host::AudioData phrase = FloatPhrase(44100.0);
  // For the stereo type, the mono phrase is copied into a second channel so both inputs carry the
  // same signal.
  if (c.channels == 2) phrase.channels.push_back(phrase.channels[0]);
  rtashost::RtasInstance instance(mGroup, c.type, phrase.sampleRate, c.maxFrames);
  ASSERT_EQ(instance.InputChannels(), c.channels);
  // The controls are set before Render. The direct render gives the same values in the same order
  // after its Reset.
  for (const auto& [index, value] : kSettings) {
    ASSERT_EQ(instance.Process()->SetControlNormalized(index, value), kRTASSuccess);
  }
  ExpectRendersLikeThePlugIn(instance.Render(phrase), phrase, c.maxFrames, kSettings);
}

INSTANTIATE_TEST_SUITE_P(EffectTypes, RtasRenderTest,
                         ::testing::Values(RenderCase{0, 1, 512}, RenderCase{1, 2, 1024}),
                         [](const ::testing::TestParamInfo<RenderCase>& info) {
                           // Names each case by its channel count.
                           return info.param.channels == 1 ? std::string("Mono") : "Stereo";
                         });

TEST_F(RtasHostTest, ASetupOutsideTheLimitsOrAnUnknownTypeIsRefused) {
  // A rate of 999 Hz and a block of zero frames each make RtasInstance throw a HostError.
  EXPECT_THROW(rtashost::RtasInstance(mGroup, 0, 999.0, 512), vst3host::HostError);
  EXPECT_THROW(rtashost::RtasInstance(mGroup, 0, 44100.0, 0), vst3host::HostError);
  // The out pointer starts non-null, so the check below shows that CreateProcess cleared it on
  // failure.
  int sentinel = 0;
  CEffectProcess* process = reinterpret_cast<CEffectProcess*>(&sentinel);
  // Type 2 is past the group's two effect types.
  EXPECT_EQ(mGroup->CreateProcess(2, &process), kRTASFailure);
  EXPECT_EQ(process, nullptr);
  CCustomView* view = nullptr;
  EXPECT_EQ(mGroup->CreateCustomView("SomeOtherView", &view), kRTASFailure);
  EXPECT_EQ(view, nullptr);
}

// Running out of memory for the process or for its plug-in gives the host
// no process; for the group, NewPlugIn fails with the library's code. What
// was built is freed (the sanitizer build checks for leaks).
TEST_F(RtasHostTest, NoMemoryGivesTheHostNoProcessAndNoGroup) {
  // Failing from allocation 0, 1, 2, 10 or 100 hits the build at different points. Each must still
  // give failure and a null process.
  for (long n : {0L, 1L, 2L, 10L, 100L}) {
    CEffectProcess* process = nullptr;
    ComponentResult result;
    {
      // The armed scope closes before the expectations run, so their own allocations are not
      // failed.
      tripwire::ArmedScope armed;
      tripwire::FailFrom(n);
      result = mGroup->CreateProcess(0, &process);
    }
    EXPECT_EQ(result, kRTASFailure) << "from allocation " << n;
    EXPECT_EQ(process, nullptr) << "from allocation " << n;
  }
  IProcessGroup* pGroup = nullptr;
  ComponentResult result;
  {
    tripwire::ArmedScope armed;
    tripwire::FailFrom(0);
    result = SharedRtasModule().NewPlugIn(nullptr, &pGroup);
  }
  // NewPlugIn passes on the library's own result code here, not kRTASFailure.
  EXPECT_EQ(result, 58533);
  EXPECT_EQ(pGroup, nullptr);
  // A full instance built afterwards shows the failed attempts left the group usable.
  rtashost::RtasInstance whole(mGroup, 0, 44100.0, 512);
  EXPECT_EQ(whole.Process()->GetNumControls(), 23);
}
