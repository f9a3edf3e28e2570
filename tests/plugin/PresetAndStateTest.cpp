/*
 * Checks factory presets, saved state and program files against kPresets, which holds every slot's
 * values as exact doubles. The blob test decodes each base64 string into 23 doubles. The restore
 * test loads each slot and checks that its values reach the stages. The state tests serialise to a
 * ByteChunk of doubles in parameter order and read back whole, short and out-of-range chunks. The
 * program file tests check the big-endian header layout and which header changes make a load fail.
 * Slot 0 has no blob, so kFactoryPresets[i] pairs with kPresets[i + 1].
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "PlugTestKit.h"
#include "platform/framework/Base64.h"
#include "platform/framework/ByteChunk.h"
#include "plugin/FactoryPreset.h"
#include "plugin/ParamSpec.h"

namespace {

struct PresetRow {
  const char* name;
  double values[kNumParams];
};

// Every factory preset's values in parameter order, as exact doubles.
// clang-format off
const PresetRow kPresets[BrivoxAxebench::kNumPresets] = {
  {"Default", {0, 1, 5, 1, 0, 0, 0, 5, 5, 5, 5, 5, 1, 1, 0, 1, 1, 0, 5, 30, 0, 1, 0}},
  {"Clean 800", {0, 1, 2, 1, 1, 1, 1, 6, 5, 7, 7, 6, 1, 1, 2, 1, 1, 0, 5, 30, 8.600000381469727, 1, 2}},
  {"Clean Brit 30", {0, 1, 8, 0, 0, 1, 3, 2, 8, 9, 9, 7.5, 3, 1, 1, 0, 1, 1, 0, 0, -0.5, 1, 2}},
  {"Clean D-Lux", {0, 1, 5.5, 0, 0, 1, 0, 8.189655172413795, 8, 6, 8, 8.699999809265137, 3, 1, 0, 0, 1, 0, 13, 0, 9.100000381469727, 1, 1}},
  {"Crunch 800", {0, 1, 4, 1, 1, 1, 1, 6, 5, 7, 7, 6, 1, 1, 2, 1, 1, 0, 5, 30, 1.7999999523162842, 1, 2}},
  {"Crunch Brit 30", {0, 1, 8, 0, 0, 1, 3, 2, 8, 9, 9, 7.5, 3, 1, 1, 0, 1, 1, 0, 0, -0.5, 1, 2}},
  {"Crunch D-Lux", {2, 1, 8, 0, 0, 1, 0, 10, 8, 6, 8, 10, 3, 1, 0, 0, 1, 0, 13, 0, 0.5, 1, 1}},
  {"Distorted 800", {10, 1, 10, 1, 1, 0, 1, 7.900000095367432, 8, 7.900000095367432, 10, 4, 1, 1, 3, 1, 1, 0, 3.299999952316284, 0, -6.800000190734863, 1, 2}},
  {"Distorted Heavy", {0, 1, 10, 1, 0, 0, 1, 8.600000381469727, 3.0999999046325684, 10, 6.5, 6, 1, 1, 2, 1, 1, 3, 7, 0, -4.5, 1, 2}},
  {"Distorted Brit 30", {0, 1, 7, 1, 1, 1, 3, 3.799999952316284, 4.099999904632568, 10, 10, 5.699999809265137, 2, 1, 3, 0, 1, 3, 15.5, 24.100000381469727, -5, 1, 2}},
  {"Distorted D-Lux", {0, 1, 8, 1, 3, 2, 0, 6, 6, 8.100000381469727, 0, 7, 3, 1, 1, 0, 1, 0, 8.800000190734863, 19.5, -0.8999999761581421, 1, 1}},
  {"Distorted MS Modern", {10.5, 1, 10, 1, 1, 4, 2, 7.099999904632568, 5.099999904632568, 6, 9, 6, 3, 1, 3, 1, 1, 2, 4.199999809265137, 0, -4.099999904632568, 1, 3}},
  {"Distorted MS Raw", {6.800000190734863, 1, 10, 1, 1, 4, 2, 6.300000190734863, 2.9000000953674316, 5.099999904632568, 7.099999904632568, 5.5, 1, 1, 3, 0, 1, 2, 13.899999618530273, 5, -3.200000047683716, 1, 3}},
};
// clang-format on

std::vector<double> Row(int slot) {
  // One slot's expected values as a vector, so whole rows compare in a single EXPECT_EQ.
  return std::vector<double>(kPresets[slot].values, kPresets[slot].values + kNumParams);
}

// Plain values, not normalised ones, in parameter order.
std::vector<double> Values(const BrivoxAxebench& plug) {
  std::vector<double> values;
  for (int i = 0; i < kNumParams; ++i) values.push_back(plug.GetParam(i)->Value());
  return values;
}

// Defaults read from kParamTable, the table the constructor uses.
std::vector<double> Defaults() {
  std::vector<double> values;
  for (const ParamSpec& spec : kParamTable) values.push_back(spec.defaultValue);
  return values;
}

// Doubles back to back in parameter order, the layout SerializeState is expected to produce.
ByteChunk ChunkOf(const std::vector<double>& values) {
  ByteChunk chunk;
  for (double value : values) chunk.PutDouble(value);
  return chunk;
}

std::vector<unsigned char> ReadFile(const std::string& path) {
  std::vector<unsigned char> bytes;
  // A missing or unreadable file yields an empty vector rather than a failure.
  if (std::FILE* pFile = std::fopen(path.c_str(), "rb")) {
    int c;
    while ((c = std::fgetc(pFile)) != EOF) bytes.push_back(static_cast<unsigned char>(c));
    std::fclose(pFile);
  }
  return bytes;
}

void WriteFile(const std::string& path, const std::vector<unsigned char>& bytes) {
  std::FILE* pFile = std::fopen(path.c_str(), "wb");
  // ASSERT in a void helper returns from the helper only, but the test is still marked failed.
  ASSERT_NE(pFile, nullptr);
  std::fwrite(bytes.data(), 1, bytes.size(), pFile);
  std::fclose(pFile);
}

// Reads four bytes, most significant first. The caller must keep offset + 3 inside the vector.
uint32_t BigEndianAt(const std::vector<unsigned char>& bytes, size_t offset) {
  return uint32_t{bytes[offset]} << 24 | uint32_t{bytes[offset + 1]} << 16 |
         uint32_t{bytes[offset + 2]} << 8 | bytes[offset + 3];
}

}  // namespace

TEST(FactoryPresets, EveryBlobDecodesToItsPresetsValues) {
  for (int i = 0; i < kNumBlobPresets; ++i) {
    const FactoryPreset& preset = kFactoryPresets[i];
    SCOPED_TRACE(preset.name);
    EXPECT_STREQ(preset.name, kPresets[i + 1].name);
    // 184 bytes encode to 62 groups of four characters, 248 in all. 184 is 61 × 3 + 1, so the last
    // group holds one byte and ends in two padding characters.
    ASSERT_EQ(std::strlen(preset.blob), 248u);
    EXPECT_STREQ(preset.blob + 246, "==");
    unsigned char bytes[kNumParams * 8];
    // 184 is 23 parameters × 8 bytes, one double each.
    ASSERT_EQ(Base64::Decode(preset.blob, bytes, sizeof bytes), 184);
    ByteChunk chunk;
    chunk.Put(bytes, sizeof bytes);
    std::vector<double> values(kNumParams);
    // Each double is read at its own offset: parameter p starts at byte 8 × p.
    for (int p = 0; p < kNumParams; ++p) chunk.GetDouble(&values[p], 8 * p);
    EXPECT_EQ(values, Row(i + 1));
  }
  EXPECT_STREQ(kFactoryPresets[4].blob, kFactoryPresets[1].blob);  // Crunch = Clean Brit 30
}

TEST(FactoryPresets, RestoringASlotGivesItsNameAndValuesAndAppliesThem) {
  auto plug = ResetPlug();
  // Restoring from the last slot down to slot 0 makes every restore replace another preset's
  // values.
  for (int slot = BrivoxAxebench::kNumPresets - 1; slot >= 0; --slot) {
    SCOPED_TRACE(kPresets[slot].name);
    EXPECT_EQ(plug->GetPresetName(slot), kPresets[slot].name);
    ASSERT_TRUE(plug->RestorePreset(slot));
    EXPECT_EQ(plug->GetCurrentPresetIdx(), slot);
    EXPECT_EQ(Values(*plug), Row(slot));
    // Applied: the gain and the microphone reached their stages.
    EXPECT_EQ(plug->mTubeAmp.mPreAmp.mGain, kPresets[slot].values[kGain] / 10);
    EXPECT_EQ(MicPeek::Type(plug->mMicSim), kPresets[slot].values[kMicrophoneType]);
  }
}

TEST(FactoryPresets, DefaultIsTheDefaultsWithTheSecondPowerTube) {
  std::vector<double> expected = Defaults();
  expected[kPowerAmpTubeType] = 1.0;  // "EL34"
  // Slot 0 equals the parameter defaults except for the power tube; slots 5 and 2 hold identical
  // values.
  EXPECT_EQ(Row(0), expected);
  EXPECT_EQ(Row(5), Row(2));
}

TEST(SavedState, RoundTripsThroughTheChunkAndAppliesEveryValue) {
  auto source = ResetPlug();
  // Preset 9 plus a changed angle gives a state that matches no factory slot.
  source->RestorePreset(9);
  SetParam(*source, kMicAngle, 12.3);
  ByteChunk chunk;
  ASSERT_TRUE(source->SerializeState(chunk));
  EXPECT_EQ(chunk, ChunkOf(Values(*source)));

  auto target = ResetPlug();
  // The return value is the read position after 23 doubles, 184 bytes.
  EXPECT_EQ(target->UnserializeState(chunk, 0), 184);
  EXPECT_EQ(Values(*target), Values(*source));
  EXPECT_EQ(target->mTubeAmp.mPreAmp.mStages[0].mCurveIndex, 6);  // "ECC83"
  EXPECT_EQ(target->GetCurrentPresetIdx(), 0);                    // a state holds no preset
}

TEST(SavedState, AShortChunkSetsWhatItHoldsZeroesTheNextAndKeepsTheRest) {
  auto plug = ResetPlug();
  plug->RestorePreset(8);
  // Three whole doubles and four stray bytes: Input, Amp Simulation and Gain get values, High Gain
  // stage reads as zero, and every later parameter keeps preset 8.
  ByteChunk chunk = ChunkOf({5.0, 0.0, 9.0});
  chunk.PutInt32(0x12345678);  // half a value

  // A chunk too short for the full state reports -1, yet what was read is still applied, as the
  // pre-amp checks below show.
  EXPECT_EQ(plug->UnserializeState(chunk, 0), -1);
  std::vector<double> expected = Row(8);
  expected[kInput] = 5.0;
  expected[kAmpSimulation] = 0.0;
  expected[kGain] = 9.0;
  expected[kHighGainStage] = 0.0;
  EXPECT_EQ(Values(*plug), expected);
  EXPECT_EQ(plug->mTubeAmp.mPreAmp.mGain, 0.9);
  EXPECT_FALSE(plug->mTubeAmp.mPreAmp.mHighGainOn);
}

TEST(SavedState, ValuesOutsideTheirRangeAreLimitedButNotRounded) {
  std::vector<double> values = Defaults();
  values[kGain] = 12.0;
  values[kInput] = -40.0;
  // 2.6 lies inside the 0..3 range, so it is kept as is, while the cab stage receives 2, its whole
  // part.
  values[kSpeakerModel] = 2.6;
  values[kMicDistance] = -1.0;
  auto plug = ResetPlug();
  plug->UnserializeState(ChunkOf(values), 0);
  // Out-of-range values are limited to their range: 12 becomes 10, -40 becomes -30, and a distance
  // of -1 becomes 0.
  EXPECT_EQ(plug->GetParam(kGain)->Value(), 10.0);
  EXPECT_EQ(plug->GetParam(kInput)->Value(), -30.0);
  EXPECT_EQ(plug->GetParam(kSpeakerModel)->Value(), 2.6);
  EXPECT_EQ(CabPeek::Speaker(plug->mCabSim), 2);
  EXPECT_EQ(plug->GetParam(kMicDistance)->Value(), 0.0);
}

TEST(ProgramFiles, DefaultIsSavedAsARegularProgramOfNormalisedFloats) {
  auto plug = NewPlug();
  const std::string path = TempFile("Default.fxp");
  ASSERT_TRUE(plug->SaveProgramAsFXP(path));
  const std::vector<unsigned char> bytes = ReadFile(path);
  // 148 bytes is a 56-byte header plus 23 floats of 4 bytes each.
  ASSERT_EQ(bytes.size(), 148u);
  EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 4), "CcnK");
  // The size field counts what follows the first 8 bytes: 148 - 8 = 140.
  EXPECT_EQ(BigEndianAt(bytes, 4), 140u);
  EXPECT_EQ(std::string(bytes.begin() + 8, bytes.begin() + 12), "FxCk");
  EXPECT_EQ(BigEndianAt(bytes, 12), 1u);
  EXPECT_EQ(std::string(bytes.begin() + 16, bytes.begin() + 20), "AxBn");
  // The version field holds decimal 10200, not the 0x10200 GetEffectVersion returns.
  EXPECT_EQ(BigEndianAt(bytes, 20), 10200u);
  EXPECT_EQ(BigEndianAt(bytes, 24), 23u);
  // The name field is 28 bytes, the name followed by zero padding.
  EXPECT_EQ(std::string(bytes.begin() + 28, bytes.begin() + 56),
            std::string("Default") + std::string(21, '\0'));
  for (int i = 0; i < kNumParams; ++i) {
    // Each parameter is a big-endian float; its bits are copied into a float to compare with
    // GetNormalized.
    const uint32_t bits = BigEndianAt(bytes, 56 + 4 * i);
    float value;
    std::memcpy(&value, &bits, sizeof value);
    EXPECT_EQ(value, static_cast<float>(plug->GetParam(i)->GetNormalized())) << i;
  }
  float input;
  const uint32_t inputBits = BigEndianAt(bytes, 56);
  std::memcpy(&input, &inputBits, sizeof input);
  // 0 dB in -30..15 is 30 / 45 of the way up, so 2/3.
  EXPECT_EQ(input, 2.0f / 3.0f);  // 0 dB in -30..15
}

TEST(ProgramFiles, OnlyARegularProgramOfThisPlugInIsLoaded) {
  struct Case {
    const char* what;
    size_t offset;
    std::vector<unsigned char> bytes;
    bool accepted;
  };
  // A different plug-in ID, chunk kind, magic, format version or parameter count makes the load
  // fail. A zero byte size or a different plug-in version is still accepted.
  const Case cases[] = {
      {"another plug-in", 16, {'X', 'x', 'B', 'n'}, false},
      {"an opaque chunk", 8, {'F', 'P', 'C', 'h'}, false},
      {"another chunk magic", 0, {'C', 'c', 'n', 'k'}, false},
      {"format version 2", 12, {0, 0, 0, 2}, false},
      {"22 parameters", 24, {0, 0, 0, 22}, false},
      {"byte size 0", 4, {0, 0, 0, 0}, true},
      {"another version", 20, {0, 0, 0, 1}, true},
  };
  auto source = ResetPlug();
  // Preset 7 has a Gain of 10, so an accepted load shows up as a pre-amp gain of 1.0.
  source->RestorePreset(7);
  const std::string good = TempFile("good.fxp");
  ASSERT_TRUE(source->SaveProgramAsFXP(good));
  const std::vector<unsigned char> original = ReadFile(good);

  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<unsigned char> bytes = original;
    // Overwrites four header bytes at the case's offset in a copy of the good file.
    std::copy(c.bytes.begin(), c.bytes.end(), bytes.begin() + c.offset);
    // Every case reuses one path, and WriteFile replaces the previous case's file.
    const std::string path = TempFile("case.fxp");
    WriteFile(path, bytes);

    auto plug = ResetPlug();
    EXPECT_EQ(plug->LoadProgramFromFXP(path), c.accepted);
    if (c.accepted) {
      // An accepted file renames slot 0 to the saved program's name and applies its values.
      EXPECT_EQ(plug->GetPresetName(0), "Distorted 800");
      EXPECT_EQ(plug->GetParam(kGain)->Value(), 10.0);
      EXPECT_EQ(plug->mTubeAmp.mPreAmp.mGain, 1.0);
    } else {
      // A refused file leaves both the slot name and every value at their defaults.
      EXPECT_EQ(plug->GetPresetName(0), "Default");
      EXPECT_EQ(Values(*plug), Defaults());
    }
  }
  auto plug = ResetPlug();
  // A missing file fails to load, and an empty path fails to save.
  EXPECT_FALSE(plug->LoadProgramFromFXP(TempFile("missing.fxp")));
  EXPECT_FALSE(plug->SaveProgramAsFXP(""));
}
