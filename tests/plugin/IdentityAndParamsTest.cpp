/*
 * Checks what a newly made plug-in reports to a host, and that every parameter matches the
 * hand-written kExpected table. The identity test reads the names, the version, the two
 * four-character IDs, the counts and the channel layouts. The parameter tests compare each row of
 * kExpected with the live IParam and with kParamTable. They then check how SetNormalized turns a
 * normalised position into a stepped or a continuous value. Each test builds its own plug-in
 * through NewPlug, so every value starts at its default.
 */
#include <gtest/gtest.h>

#include <string>

#include "PlugTestKit.h"
#include "plugin/ParamSpec.h"
#include "plugin/PlugIdentity.h"

TEST(Identity, NewPlugInTellsHostsWhoItIs) {
  const auto plug = NewPlug();
  EXPECT_STREQ(plug->GetEffectName(), "BrivoxAxebench");
  EXPECT_STREQ(plug->GetProductName(), "");
  EXPECT_STREQ(plug->GetMfrName(), "Brivox");
  // The numeric version keeps major, minor and patch in separate fields: 0x10200 has 1 above the
  // low two bytes, 02 in the middle byte and 00 in the low byte, which matches the string "1.2.0"
  // below.
  EXPECT_EQ(plug->GetEffectVersion(false), 0x10200);
  EXPECT_EQ(plug->GetEffectVersionStr(), "1.2.0");
  // First character in the most significant byte.
  EXPECT_EQ(plug->GetUniqueID(), 0x4178426E);  // 'AxBn'
  EXPECT_EQ(plug->GetMfrID(), 0x42725678);     // 'BrVx'
  // These counts must agree with kNumParams and with the length of the preset table used in the
  // preset tests.
  EXPECT_EQ(plug->NParams(), 23);
  EXPECT_EQ(plug->NPresets(), 13);
  EXPECT_EQ(plug->GetLatency(), 0);
  EXPECT_FALSE(plug->DoesMIDI());
  EXPECT_FALSE(plug->DoesStateChunks());
  EXPECT_FALSE(plug->IsInst());
  // Exactly two layouts are expected. The loop maps layout 1 to index 0 and layout 2 to index 1,
  // and expects as many inputs as outputs in each: mono in and out, then stereo in and out.
  ASSERT_EQ(plug->NChannelIO(), 2);
  for (int layout : {1, 2}) {
    int in = 0, out = 0;
    plug->GetChannelIO(layout - 1, &in, &out);
    EXPECT_EQ(in, layout);
    EXPECT_EQ(out, layout);
  }
}

namespace {

// One expected parameter, with rows kept in parameter index order. Switches and lists have step 1
// and whole minimum and maximum values, which TextsOf relies on when it walks every value.
struct ParamRow {
  const char* name;
  IParam::EParamType kind;
  double defaultValue, minValue, maxValue, step;
  const char* label;
  // The display text of every whole value from min to max, joined by "|";
  // continuous parameters: those of min, default and max.
  const char* texts;
};

// clang-format off
const ParamRow kExpected[] = {
  // name                   kind                 default min  max  step label   display texts
  {"Input",                 IParam::kTypeDouble, 0,  -30, 15, 0.1, "dB",   "-30.0|0.0|15.0"},
  {"Amp Simulation",        IParam::kTypeBool,   1,   0,  1,  1,   "",     "off|on"},
  {"Gain",                  IParam::kTypeDouble, 5,   0,  10, 0.1, "",     "0.0|5.0|10.0"},
  {"High Gain stage",       IParam::kTypeBool,   1,   0,  1,  1,   "",     "off|on"},
  {"High Gain tube type",   IParam::kTypeEnum,   0,   0,  5,  1,   "",     "12AX7|ECC83|ECC81|12AY7|12AT7|7025"},
  {"Pre Amp tube type",     IParam::kTypeEnum,   0,   0,  5,  1,   "",     "12AX7|ECC83|ECC81|12AY7|12AT7|7025"},
  {"ToneStack Type",        IParam::kTypeEnum,   0,   0,  4,  1,   "",     "Type F|Type M|Type MS|Type V|None"},
  {"Low",                   IParam::kTypeDouble, 5,   0,  10, 0.1, "",     "0.0|5.0|10.0"},
  {"Mid",                   IParam::kTypeDouble, 5,   0,  10, 0.1, "",     "0.0|5.0|10.0"},
  {"High",                  IParam::kTypeDouble, 5,   0,  10, 0.1, "",     "0.0|5.0|10.0"},
  {"Presence",              IParam::kTypeDouble, 5,   0,  10, 0.1, "",     "0.0|5.0|10.0"},
  {"Master Volume",         IParam::kTypeDouble, 5,   0,  10, 0.1, "",     "0.0|5.0|10.0"},
  {"Power Amp tube type",   IParam::kTypeEnum,   0,   0,  5,  1,   "",     "6550|EL34|EL84|6L6|KT88|KT66"},
  {"Cabinet Emulation",     IParam::kTypeBool,   1,   0,  1,  1,   "",     "off|on"},
  {"Speaker model",         IParam::kTypeEnum,   0,   0,  3,  1,   "",     "Green M|Cream 65|Modern 75|Vintage Reissue"},
  {"Cabinet type",          IParam::kTypeEnum,   1,   0,  1,  1,   "",     "Open|Closed"},
  {"Mic. Emulation",        IParam::kTypeBool,   1,   0,  1,  1,   "",     "off|on"},
  {"Microphone Type",       IParam::kTypeEnum,   0,   0,  3,  1,   "",     "Dyn. 57|Dyn. 421|Cond. 414|Cond. 87"},
  {"Mic. Distance",         IParam::kTypeDouble, 5,   0,  30, 0.1, "cm",   "0.0|5.0|30.0"},
  {"Mic. Angle",            IParam::kTypeDouble, 30,  0,  45, 0.1, "deg.", "0.0|30.0|45.0"},
  {"Output",                IParam::kTypeDouble, 0,  -30, 15, 0.1, "dB",   "-30.0|0.0|15.0"},
  {"High Quality",          IParam::kTypeBool,   1,   0,  1,  1,   "",     "off|on"},
  {"Input Filter Type",     IParam::kTypeEnum,   0,   0,  3,  1,   "",     "Type AB|Type F|Type M|Type MS"},
};
// clang-format on

std::string TextsOf(const IParam& param) {
  std::string joined;
  auto add = [&](double value) {
    // Only the first text goes in without a separator, so three texts give "a|b|c" with no leading
    // or trailing bar.
    joined += (joined.empty() ? "" : "|") + param.GetDisplayString(value);
  };
  // A continuous parameter is sampled at three points only, in the order min, default, max. For
  // example, Mic. Angle gives "0.0|30.0|45.0".
  if (param.Type() == IParam::kTypeDouble) {
    for (double value : {param.GetMin(), param.GetDefault(), param.GetMax()}) add(value);
  } else {
    // Stepping by 1.0 from the minimum is exact for whole numbers, and the <= test includes the
    // maximum itself. A 0..5 list therefore yields six texts.
    for (double value = param.GetMin(); value <= param.GetMax(); value += 1.0) add(value);
  }
  return joined;
}

}  // namespace

TEST(Parameters, EveryParameterHasItsNameKindRangeDefaultLabelAndTexts) {
  // Ties the table length to kNumParams at compile time, so a parameter added without a row stops
  // the build instead of reading past the array.
  static_assert(sizeof kExpected / sizeof kExpected[0] == kNumParams, "one row per parameter");
  const auto plug = NewPlug();
  for (int i = 0; i < kNumParams; ++i) {
    SCOPED_TRACE(kExpected[i].name);
    const IParam& param = *plug->GetParam(i);
    const ParamRow& row = kExpected[i];
    EXPECT_STREQ(param.GetName(), row.name);
    EXPECT_EQ(param.Type(), row.kind);
    EXPECT_EQ(param.GetDefault(), row.defaultValue);
    // Value must equal the default as well as GetDefault, which shows that construction sets each
    // parameter to its default rather than to its minimum.
    EXPECT_EQ(param.Value(), row.defaultValue);
    EXPECT_EQ(param.GetMin(), row.minValue);
    EXPECT_EQ(param.GetMax(), row.maxValue);
    EXPECT_EQ(param.GetStep(), row.step);
    // A shape of 1.0 for every parameter makes the normalised mapping linear, which the midpoint
    // arithmetic in the next test depends on.
    EXPECT_EQ(param.GetShape(), 1.0);
    EXPECT_STREQ(param.GetLabel(), row.label);
    EXPECT_STREQ(param.GetGroup(), "");
    // TextsOf formats values through GetDisplayString, so this checks the display of the values,
    // not the stored numbers.
    EXPECT_EQ(TextsOf(param), row.texts);
    // The shared table is what the constructor read.
    EXPECT_STREQ(kParamTable[i].name, row.name);
  }
}

TEST(Parameters, SteppedValuesRoundToTheNearestStepAndContinuousOnesDoNot) {
  struct Case {
    int param;
    double normalized;
    double value;
  };
  // Traced through the ranges: the high-gain tube spans 0..5, so 0.5 gives 2.5, which rounds to 3,
  // and 0.4 gives exactly 2. The tone stack spans 0..4, so 1.0 gives 4. The cabinet spans 0..1, so
  // 0.49 rounds down to 0. The angle spans 0..45, so 0.5 stays 22.5. The input spans -30..15, so
  // 0.5 gives -30 + 22.5 = -7.5, with no rounding.
  const Case cases[] = {
      {kHighGainTubeType, 0.5, 3.0},  // 2.5 rounds up to "12AY7"
      {kHighGainTubeType, 0.4, 2.0},  // "ECC81"
      {kToneStackType, 1.0, 4.0},    {kCabinetType, 0.49, 0.0},
      {kMicAngle, 0.5, 22.5},        {kInput, 0.5, -7.5},
  };
  // One plug-in serves every case. Each case sets a parameter outright, so earlier cases do not
  // change later results.
  auto plug = NewPlug();
  for (const Case& c : cases) {
    SCOPED_TRACE(kParamTable[c.param].name);
    plug->GetParam(c.param)->SetNormalized(c.normalized);
    EXPECT_EQ(plug->GetParam(c.param)->Value(), c.value);
  }
}
