// The parameters as hosts see them: records, texts, values from both
// threads' paths, and values out of range.

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "tests/conformance/kit/PlugTest.h"
#include "tests/conformance/kit/SampleChecks.h"
#include "tools/vst3host/HostText.h"

using namespace Steinberg;
using vst3host::ParameterRecord;
using Info = Vst::ParameterInfo;

namespace {

// One row of kParams: what the record for a parameter at that index must hold.
struct ExpectedParam {
  const char* title;
  const char* units;
  int32 stepCount;
  double defaultValue;
};

// title, units, steps (0 = continuous), default as normalised: the 23
// parameters in index order.
const ExpectedParam kParams[kPlugParams] = {
    {"Input", "dB", 0, 30.0 / 45.0},
    {"Amp Simulation", "", 1, 1.0},
    {"Gain", "", 0, 0.5},
    {"High Gain stage", "", 1, 1.0},
    {"High Gain tube type", "", 5, 0.0},
    {"Pre Amp tube type", "", 5, 0.0},
    {"ToneStack Type", "", 4, 0.0},
    {"Low", "", 0, 0.5},
    {"Mid", "", 0, 0.5},
    {"High", "", 0, 0.5},
    {"Presence", "", 0, 0.5},
    {"Master Volume", "", 0, 0.5},
    {"Power Amp tube type", "", 5, 0.0},
    {"Cabinet Emulation", "", 1, 1.0},
    {"Speaker model", "", 3, 0.0},
    {"Cabinet type", "", 1, 1.0},
    {"Mic. Emulation", "", 1, 1.0},
    {"Microphone Type", "", 3, 0.0},
    {"Mic. Distance", "cm", 0, 5.0 / 30.0},
    {"Mic. Angle", "deg.", 0, 30.0 / 45.0},
    {"Output", "dB", 0, 30.0 / 45.0},
    {"High Quality", "", 1, 1.0},
    {"Input Filter Type", "", 3, 0.0},
};

// What a list parameter holds for a normalised value: the nearest step,
// halves upward.
double Quantised(double normalized, int32 steps) {
  // For 5 steps, 0.5 gives floor(2.5 + 0.5) / 5 = 0.6, and 0.4 gives floor(2.0 + 0.5) / 5 = 0.4; a
  // continuous parameter (0 steps) keeps its value.
  return steps > 0 ? std::floor(normalized * steps + 0.5) / steps : normalized;
}

class ParameterTest : public PlugTest {
 protected:
  std::string Text(Vst::ParamID id, double normalized) { return Plug().ValueText(id, normalized); }

  // The text is converted to UTF-16 in a String128 before the controller parses it; only kResultOk
  // counts as success.
  bool ValueOfText(Vst::ParamID id, const std::string& text, double* pValue) {
    Vst::String128 units{};
    vst3host::ToUtf16(text, units, Vst::kString128Units);
    return Controller()->getParamValueByString(id, units, *pValue) == kResultOk;
  }
};

TEST_F(ParameterTest, RecordsDescribeTheParametersAndTheTwoSpecialOnes) {
  const std::vector<ParameterRecord> params = Plug().Parameters();
  // The 23 listed parameters, then bypass, then the program selector.
  ASSERT_EQ(kPlugParams + 2, static_cast<int>(params.size()));
  std::set<Vst::ParamID> ids;
  for (int i = 0; i < kPlugParams; ++i) {
    const ParameterRecord& p = params[static_cast<size_t>(i)];
    SCOPED_TRACE(kParams[i].title);
    EXPECT_EQ(static_cast<Vst::ParamID>(i), p.id);
    EXPECT_EQ(kParams[i].title, p.title);
    EXPECT_EQ(kParams[i].units, p.units);
    EXPECT_EQ(kParams[i].stepCount, p.stepCount);
    EXPECT_NEAR(kParams[i].defaultValue, p.defaultValue, 1e-12);
    // Each is automatable, and it is a list exactly when it has steps.
    EXPECT_EQ(Info::kCanAutomate | (p.stepCount > 0 ? Info::kIsList : 0), p.flags);
  }
  for (const ParameterRecord& p : params) {
    EXPECT_TRUE(ids.insert(p.id).second) << "id " << p.id << " twice";
    EXPECT_LE(p.id, 0x7FFFFFFFu);
    EXPECT_FALSE(p.title.empty());
    EXPECT_EQ(0, p.unitId);
    EXPECT_GE(p.defaultValue, 0.0);
    EXPECT_LE(p.defaultValue, 1.0);
  }
  // Bypass comes right after the listed parameters, and the program selector after it.
  const ParameterRecord& bypass = params[kPlugParams];
  EXPECT_EQ(kBypassId, bypass.id);
  EXPECT_EQ(Info::kCanAutomate | Info::kIsBypass, bypass.flags);
  EXPECT_EQ(1, bypass.stepCount);
  EXPECT_EQ(0.0, bypass.defaultValue);
  const ParameterRecord& preset = params[kPlugParams + 1];
  EXPECT_EQ(kPresetId, preset.id);
  EXPECT_EQ(Info::kIsProgramChange | Info::kIsList, preset.flags)
      << "a program selector must not be automatable";
  // With 13 presets that is 12 steps, so preset k is the normalised value k / 12.
  EXPECT_EQ(kPresets - 1, preset.stepCount);
}

TEST_F(ParameterTest, IndicesOutsideTheListAreRefused) {
  Info info{};
  EXPECT_NE(kResultOk, Controller()->getParameterInfo(-1, info));
  // kPlugParams + 2 is the first index past the last record.
  EXPECT_NE(kResultOk, Controller()->getParameterInfo(kPlugParams + 2, info));
}

TEST_F(ParameterTest, ValuesShowAsTheirTexts) {
  struct Case {
    Vst::ParamID id;
    double normalized;
    const char* text;
  };
  // Input spans -30 to 15 dB, so 30/45 of the way gives -30 + 45 * 30 / 45 = 0.0.
  const Case cases[] = {
      {kInputId, 30.0 / 45.0, "0.0"},
      {15, 1.0, "Closed"},
      {15, 0.0, "Open"},
      {4, 0.5, "12AY7"},  // 2.5 steps round up
      {4, 0.4, "ECC81"},
      {19, 0.5, "22.5"},  // continuous values are not rounded to the step
      {kAmpSimulationId, 0.0, "off"},
      {22, 1.0, "Type MS"},
      {kPresetId, 4.0 / 12.0, "Crunch 800"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.text, Text(c.id, c.normalized)) << c.id << " at " << c.normalized;
  }
}

TEST_F(ParameterTest, TextsTurnBackIntoTheirValues) {
  for (const ParameterRecord& p : Plug().Parameters()) {
    std::vector<double> values;
    if (p.stepCount > 0) {
      // Every step of a list, from 0 to 1 inclusive.
      for (int32 k = 0; k <= p.stepCount; ++k)
        values.push_back(static_cast<double>(k) / p.stepCount);
    } else {
      values = {0.0, 0.123, 0.5, 0.987, 1.0};
    }
    for (double value : values) {
      const std::string text = Text(p.id, value);
      double back = -1.0;
      ASSERT_TRUE(ValueOfText(p.id, text, &back)) << p.title << ": \"" << text << "\"";
      // The parsed value must show the same text again; only a list must also give back the exact
      // value it started from.
      EXPECT_EQ(text, Text(p.id, back)) << p.title;
      if (p.stepCount > 0) {
        EXPECT_DOUBLE_EQ(value, back) << p.title << ": \"" << text << "\"";
      }
    }
  }
}

TEST_F(ParameterTest, PlainValuesFollowTheRanges) {
  struct Case {
    Vst::ParamID id;
    double normalized;
    double plain;
    // What the plain value gives back: the normalised value of its step.
    double normalizedBack;
  };
  // Parameter 4 has 5 steps: 0.5 becomes step 3 (plain 3.0), and step 3 normalises back to 0.6.
  // Parameter 15 has one step, so 0.49 rounds down to 0 and 0.5 rounds up to 1.
  const Case cases[] = {
      {kInputId, 0.0, -30.0, 0.0}, {kInputId, 1.0, 15.0, 1.0}, {kGainId, 0.5, 5.0, 0.5},
      {19, 0.5, 22.5, 0.5},        {4, 0.5, 3.0, 0.6},         {4, 0.4, 2.0, 0.4},
      {18, 1.0, 30.0, 1.0},        {15, 0.49, 0.0, 0.0},       {15, 0.5, 1.0, 1.0},
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(c.plain, Controller()->normalizedParamToPlain(c.id, c.normalized), 1e-12)
        << c.id << " at " << c.normalized;
    EXPECT_NEAR(c.normalizedBack, Controller()->plainParamToNormalized(c.id, c.plain), 1e-12)
        << c.id << " at " << c.plain;
  }
}

TEST_F(ParameterTest, RandomValuesFromTheAudioThreadLandAndSoundClean) {
  Start(44100.0, 32, 2);
  auto buffers = MakeBuffers();
  const std::vector<ParameterRecord> params = Plug().Parameters();
  std::mt19937 random(7);
  std::uniform_real_distribution<double> unit(0.0, 1.0);
  TestSignal noise(Signal::kNoise);
  std::vector<double> sent(params.size());
  // Each of the 1000 rounds sends a fresh random value for every parameter, runs one 32-frame
  // block of noise, then checks the output and each value held.
  for (int round = 0; round < 1000; ++round) {
    for (size_t k = 0; k < params.size(); ++k) {
      // The program selector would overwrite the others; it has tests of
      // its own.
      if (params[k].id == kPresetId) continue;
      sent[k] = unit(random);
      SendInBlock(*buffers, params[k].id, sent[k]);
    }
    noise.Fill(*buffers, 32);
    ASSERT_EQ(kResultOk, buffers->Process(Processor(), 32));
    for (int c = 0; c < 2; ++c) {
      for (int i = 0; i < 32; ++i) ASSERT_TRUE(IsCleanOutput(*buffers, c, i)) << "round " << round;
    }
    for (size_t k = 0; k < params.size(); ++k) {
      if (params[k].id == kPresetId) continue;
      // A list parameter holds the step nearest the value sent, so the check uses Quantised with
      // the record's own step count.
      ASSERT_NEAR(Quantised(sent[k], params[k].stepCount), Normalized(params[k].id), 1e-9)
          << params[k].title << " in round " << round;
    }
  }
}

TEST_F(ParameterTest, ValuesOutOfRangeAreClamped) {
  Start(44100.0, 64, 2);
  auto buffers = MakeBuffers();
  struct Case {
    double sent;
    double held;
  };
  // Includes values far out of range, not only just past either end.
  const Case cases[] = {{-0.5, 0.0}, {1.5, 1.0}, {-1e300, 0.0}, {1e300, 1.0}};
  for (Vst::ParamID id : {kInputId, kGainId, Vst::ParamID{4}, kBypassId}) {
    for (const Case& c : cases) {
      // Starting each case from 0.5 ensures the clamped value is a change, checked first on the
      // controller path and then on the block path.
      Controller()->setParamNormalized(id, 0.5);
      EXPECT_EQ(kResultOk, Controller()->setParamNormalized(id, c.sent));
      EXPECT_EQ(c.held, Normalized(id)) << id << " set to " << c.sent;
      Controller()->setParamNormalized(id, 0.5);
      SendInBlock(*buffers, id, c.sent);
      TestSignal noise(Signal::kNoise);
      Run(*buffers, noise, 64);
      EXPECT_EQ(c.held, Normalized(id)) << id << " sent " << c.sent;
      for (int i = 0; i < 64; ++i) ASSERT_TRUE(IsCleanOutput(*buffers, 0, i));
    }
  }
}

TEST_F(ParameterTest, UnknownIdsAreIgnored) {
  Start();
  auto buffers = MakeBuffers();
  const std::vector<unsigned char> before = Plug().SaveState();
  // 0x80000000 lies above the id range the records keep to, and kNoParamId is the reserved
  // no-parameter id.
  for (Vst::ParamID id :
       {Vst::ParamID{kPlugParams}, Vst::ParamID{1000}, Vst::ParamID{0x80000000}, Vst::kNoParamId}) {
    SendInBlock(*buffers, id, 0.7);
    EXPECT_NE(kResultOk, Controller()->setParamNormalized(id, 0.7)) << id;
  }
  // Flushing delivers the queued block changes, so the state comparison shows that none of them
  // landed.
  ASSERT_EQ(kResultOk, buffers->Flush(Processor()));
  EXPECT_EQ(before, Plug().SaveState());
}

}  // namespace
