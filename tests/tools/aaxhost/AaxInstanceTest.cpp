// Instances made, driven and rendered through the shell as an AAX host
// does.

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "tests/tools/aaxhost/AaxTestKit.h"
#include "tests/tools/shellhost/ShellChecks.h"
#include "tools/vst3host/HostError.h"

namespace {

std::string ValueText(AAX_IEffectParameters* params, int id, double normalized) {
  char text[64];
  std::memset(text, 'x', sizeof text);
  EXPECT_EQ(params->GetParameterValueString(id, normalized, text, sizeof text), kAAX_Success);
  return text;
}

std::string Name(AAX_IEffectParameters* params, int id) {
  char text[64] = {};
  EXPECT_EQ(params->GetParameterName(id, text, sizeof text), kAAX_Success);
  return text;
}

double Normalized(AAX_IEffectParameters* params, int id) {
  double value = -1.0;
  EXPECT_EQ(params->GetParameterNormalizedValue(id, &value), kAAX_Success);
  return value;
}

// Parameters a user would turn, by index: Gain, ToneStack Type "Type V",
// Presence, Speaker model "Vintage Reissue", Mic. Angle, Output.
const ParamValues kSettings = {{2, 0.8}, {6, 0.75}, {10, 0.3}, {14, 1.0}, {19, 0.1}, {20, 0.6}};

}  // namespace

TEST_F(AaxHostTest, TheHostSeesTheParametersTheirTextsAndDefaults) {
  auto instance = MakeInstance(0);
  AAX_IEffectParameters* params = instance->Parameters();
  std::int32_t count = 0;
  ASSERT_EQ(params->GetNumberOfParameters(&count), kAAX_Success);
  EXPECT_EQ(count, 23);
  EXPECT_EQ(Name(params, 0), "Input");
  EXPECT_EQ(Name(params, 15), "Cabinet type");
  EXPECT_EQ(ValueText(params, 0, Normalized(params, 0)), "0.0 dB");
  EXPECT_EQ(ValueText(params, 15, Normalized(params, 15)), "Closed");
  EXPECT_EQ(ValueText(params, 19, 0.5), "22.5 deg.");

  std::int32_t steps = -1;
  ASSERT_EQ(params->GetParameterNumberOfSteps(6, &steps), kAAX_Success);
  EXPECT_EQ(steps, 5);
  ASSERT_EQ(params->GetParameterNumberOfSteps(2, &steps), kAAX_Success);
  EXPECT_EQ(steps, 0);
  bool automatable = false;
  ASSERT_EQ(params->GetParameterIsAutomatable(22, &automatable), kAAX_Success);
  EXPECT_TRUE(automatable);
  double value = -1.0;
  ASSERT_EQ(params->GetParameterDefaultNormalizedValue(19, &value), kAAX_Success);
  EXPECT_DOUBLE_EQ(value, 30.0 / 45.0);
  ASSERT_EQ(params->GetParameterValueFromString(15, "Open", &value), kAAX_Success);
  EXPECT_EQ(value, 0.0);

  // A cut text still ends in a 0.
  char shortText[4];
  ASSERT_EQ(params->GetParameterName(15, shortText, sizeof shortText), kAAX_Success);
  EXPECT_STREQ(shortText, "Cab");

  for (int id : {-1, 23}) {
    EXPECT_EQ(params->SetParameterNormalizedValue(id, 0.5), kAAX_ErrorUnknownParameter) << id;
    EXPECT_EQ(params->GetParameterNormalizedValue(id, &value), kAAX_ErrorUnknownParameter) << id;
  }
  EXPECT_EQ(params->SetParameterNormalizedValue(2, 1.5), kAAX_ErrorInvalidArgument);
}

TEST_F(AaxHostTest, ValuesSetThroughTheParametersPartAreTheInstancesOwn) {
  auto first = MakeInstance(0);
  auto second = MakeInstance(1);
  ASSERT_EQ(first->Parameters()->SetParameterNormalizedValue(15, 0.0), kAAX_Success);
  ASSERT_EQ(first->Parameters()->SetParameterNormalizedValue(4, 0.5), kAAX_Success);
  EXPECT_EQ(ValueText(first->Parameters(), 15, Normalized(first->Parameters(), 15)), "Open");
  // 2.5 rounds up to "12AY7".
  EXPECT_EQ(ValueText(first->Parameters(), 4, Normalized(first->Parameters(), 4)), "12AY7");
  EXPECT_EQ(ValueText(second->Parameters(), 15, Normalized(second->Parameters(), 15)), "Closed");
  // A host setting a value is not told of it again.
  EXPECT_TRUE(first->Controller().Edits().empty());
}

// The private data of the instance's context record holds the plug-in's
// address, which is the parameters part's plug-in, not the part itself.
TEST_F(AaxHostTest, ThePrivateDataLeadsTheRenderCallbackToThePlugIn) {
  auto instance = MakeInstance(1);
  void* plug = nullptr;
  std::memcpy(&plug, instance->Context()[8], sizeof plug);
  EXPECT_NE(plug, nullptr);
  EXPECT_NE(plug, static_cast<void*>(instance->Parameters()));
  for (int field : {5, 6, 9}) {
    EXPECT_EQ(std::memcmp(instance->Context()[field], "\0\0\0\0", 4), 0) << field;
  }
}

struct RenderCase {
  int component;
  int channels;
  int maxFrames;
};

class AaxRenderTest : public AaxHostTest, public ::testing::WithParamInterface<RenderCase> {};

// The guitar phrase through the shell's render callback comes out exactly
// as through the plug-in itself, on every output channel.
TEST_P(AaxRenderTest, TheRenderEqualsThePlugInsOwnOutput) {
  const RenderCase& c = GetParam();
  vst3host::AudioData phrase = FloatPhrase(44100.0);
  if (c.channels == 2) phrase.channels.push_back(phrase.channels[0]);
  auto instance = MakeInstance(c.component, phrase.sampleRate, c.maxFrames);
  ASSERT_EQ(instance->InputChannels(), c.channels);
  for (const auto& [id, value] : kSettings) {
    ASSERT_EQ(instance->Parameters()->SetParameterNormalizedValue(id, value), kAAX_Success);
  }
  ExpectRendersLikeThePlugIn(instance->Render(phrase), phrase, c.maxFrames, kSettings);
}

INSTANTIATE_TEST_SUITE_P(Components, AaxRenderTest,
                         ::testing::Values(RenderCase{0, 1, 512}, RenderCase{1, 2, 512},
                                           RenderCase{1, 2, 333}),
                         [](const ::testing::TestParamInfo<RenderCase>& info) {
                           return (info.param.channels == 1 ? std::string("Mono") : "Stereo") +
                                  "Blocks" + std::to_string(info.param.maxFrames);
                         });

// A host may only unload the file once every instance and editor is gone.
TEST_F(AaxHostTest, TheModuleIsInUseWhileAnInstanceLives) {
  aaxhost::AaxModule& module = SharedAaxModule();
  {
    auto instance = MakeInstance(0);
    EXPECT_EQ(module.CanUnloadNow(), kAAX_ErrorInUse);
  }
  EXPECT_EQ(module.CanUnloadNow(), kAAX_Success);
}

TEST(AaxTeardown, ASetupOutsideTheLimitsIsRefused) {
  aaxhost::HostCollection collection;
  ASSERT_EQ(SharedAaxModule().Register(collection), kAAX_Success);
  for (const auto& [rate, frames] : {std::pair<double, int>{999.0, 512}, {44100.0, 0}}) {
    EXPECT_THROW(aaxhost::AaxInstance(*collection.effect, 0, rate, frames), vst3host::HostError)
        << rate << " Hz, " << frames;
  }
}
