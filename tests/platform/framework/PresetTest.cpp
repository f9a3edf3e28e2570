/*
 * Tests preset slots: making presets from named parameter values or from Base64 blobs, restoring
 * them, storing the current values into the current slot, and reading names. A new preset takes
 * the first unset slot and stores values as a ByteChunk of doubles, 8 bytes each, so 23 parameters
 * take 184 bytes. BlobOf encodes values as a preset would store them, and ValuesIn reads back the
 * first `count` doubles.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TestPlug.h"
#include "platform/framework/Base64.h"

namespace {

// The defaults with the eight switches and tube choices of a "Default" preset.
void MakeDefaultPreset(TestPlug& plug) {
  plug.MakePresetFromNamedParams("Default", {{kAmpSimulation, 1},
                                             {kCabinetEmulation, 1},
                                             {kMicEmulation, 1},
                                             {kHighGainStage, 1},
                                             {kHighGainTubeType, 0},
                                             {kPreAmpTubeType, 0},
                                             {kToneStackType, 0},
                                             {kPowerAmpTubeType, 1}});
}

std::string BlobOf(const std::vector<double>& values) {
  const ByteChunk chunk = ChunkOf(values);
  return Base64::Encode(chunk.GetBytes(), chunk.Size());
}

std::vector<double> ValuesIn(const ByteChunk& chunk, int count) {
  std::vector<double> values(static_cast<size_t>(count));
  // The double for parameter i starts at byte 8 × i.
  for (int i = 0; i < count; ++i) chunk.GetDouble(&values[i], 8 * i);
  return values;
}

}  // namespace

TEST(Presets, NamedValuesFillTheFirstFreeSlotOverCurrentValues) {
  TestPlug plug;
  // Set before making the preset: parameters not named take their current values, not their
  // defaults.
  plug.GetParam(kGain)->Set(7.5);
  MakeDefaultPreset(plug);

  const IPreset* pPreset = plug.GetPreset(0);
  EXPECT_TRUE(pPreset->mInitialized);
  EXPECT_EQ(plug.GetPresetName(0), "Default");
  // 23 doubles × 8 bytes.
  ASSERT_EQ(pPreset->mChunk.Size(), 184);
  std::vector<double> expected = TestDefaults();
  expected[kGain] = 7.5;
  expected[kPowerAmpTubeType] = 1.0;
  EXPECT_EQ(ValuesIn(pPreset->mChunk, 23), expected);
  // Making a preset neither applies it nor notifies anyone.
  EXPECT_TRUE(plug.mChanges.empty());
  // The live value stays 0 while the stored one is 1.
  EXPECT_EQ(plug.GetParam(kPowerAmpTubeType)->Value(), 0.0);

  plug.MakePresetFromNamedParams("Second", {{kInput, 3.5}});
  EXPECT_EQ(plug.GetPresetName(1), "Second");
  // The next preset goes to slot 1, the first one still unset.
  EXPECT_EQ(ValuesIn(plug.GetPreset(1)->mChunk, 1)[0], 3.5);
}

TEST(Presets, NamedValueEqualToTheMarkerCountsAsUnnamed) {
  TestPlug plug;
  // A value equal to kUnnamedMarker counts as not given, so gain keeps its current 5.0, while a
  // tiny value such as 1e-7 is still stored exactly.
  plug.MakePresetFromNamedParams("Marker", {{kGain, IPlugBase::kUnnamedMarker}, {kInput, 1e-7}});
  const std::vector<double> values = ValuesIn(plug.GetPreset(0)->mChunk, 23);
  EXPECT_EQ(values[kGain], 5.0);
  EXPECT_EQ(values[kInput], 1e-7);
}

TEST(Presets, MakersGiveFalseWhenEverySlotIsSet) {
  TestPlug plug;
  // All 13 slots are filled, so both makers then fail.
  for (int i = 0; i < plug.NPresets(); ++i) {
    EXPECT_TRUE(plug.MakePresetFromNamedParams("p", {{kGain, 1}})) << i;
  }
  EXPECT_FALSE(plug.MakePresetFromNamedParams("extra", {{kGain, 1}}));
  EXPECT_FALSE(plug.MakePresetFromBlob("extra", "AAAA", 254));
}

TEST(Presets, BlobGivesAZeroFilled254ByteChunkWhateverItsEnding) {
  const std::vector<double> values = SampleValues();
  const std::string blob = BlobOf(values);
  // The full text, the padding cut off and trailing junk all decode to the same 184 value bytes,
  // followed by 70 zeros up to 254.
  const std::string texts[] = {blob, blob.substr(0, blob.size() - 2), blob + "#trailing"};
  for (const std::string& text : texts) {
    TestPlug plug;
    ASSERT_TRUE(plug.MakePresetFromBlob("Clean", text.c_str(), 254));
    const ByteChunk& chunk = plug.GetPreset(0)->mChunk;
    ASSERT_EQ(chunk.Size(), 254);
    EXPECT_EQ(ValuesIn(chunk, 23), values);
    for (int i = 184; i < 254; ++i) ASSERT_EQ(chunk.GetBytes()[i], 0) << i;
  }
}

TEST(Presets, BlobLongerThanTheChunkIsCutAtTheChunk) {
  // 40 doubles take 320 bytes; the chunk keeps only the first 254.
  std::vector<double> many(40, 1.25);
  TestPlug plug;
  plug.MakePresetFromBlob("Long", BlobOf(many).c_str(), 254);
  const ByteChunk& chunk = plug.GetPreset(0)->mChunk;
  ASSERT_EQ(chunk.Size(), 254);
  const ByteChunk full = ChunkOf(many);
  EXPECT_EQ(std::vector<unsigned char>(chunk.GetBytes(), chunk.GetBytes() + 254),
            std::vector<unsigned char>(full.GetBytes(), full.GetBytes() + 254));
}

TEST(Presets, RestoreAppliesEveryValueAndMakesTheSlotCurrent) {
  TestPlug plug;
  MakeDefaultPreset(plug);
  plug.MakePresetFromBlob("Sample", BlobOf(SampleValues()).c_str(), 254);

  // Restoring sets every value, makes the slot current, reports each parameter changed and counts
  // one program change.
  EXPECT_TRUE(plug.RestorePreset(1));
  EXPECT_EQ(plug.Values(), SampleValues());
  EXPECT_EQ(plug.GetCurrentPresetIdx(), 1);
  EXPECT_EQ(plug.mChanges, AllIndices());
  EXPECT_EQ(plug.mProgramChanges, 1);

  EXPECT_TRUE(plug.RestorePreset(0));
  std::vector<double> expected = TestDefaults();
  expected[kPowerAmpTubeType] = 1.0;
  EXPECT_EQ(plug.Values(), expected);
}

TEST(Presets, RestoreRefusesSlotsOutsideTheListOrNotSet) {
  TestPlug plug;
  MakeDefaultPreset(plug);
  plug.GetParam(kGain)->Set(1.0);
  const PlugSnapshot before(plug);
  // -1 and 13 lie outside the 13 slots; 1 and 12 lie inside but are unset; none changes anything.
  for (int idx : {-1, 13, 1, 12}) {
    EXPECT_FALSE(plug.RestorePreset(idx)) << idx;
    EXPECT_TRUE(PlugSnapshot(plug) == before) << idx;
  }
}

TEST(Presets, ShortPresetChunkIsAppliedButNotMadeCurrent) {
  TestPlug plug;
  MakeDefaultPreset(plug);
  // 80 bytes hold exactly ten doubles, so only parameters 0 to 9 can come from the blob.
  plug.MakePresetFromBlob("Short", BlobOf(SampleValues()).c_str(), 80);

  // The restore reports failure and keeps slot 0 current, yet still applies the values and
  // notifies every parameter; no program change is counted.
  EXPECT_FALSE(plug.RestorePreset(1));
  EXPECT_EQ(plug.GetCurrentPresetIdx(), 0);
  EXPECT_EQ(plug.GetParam(kGain)->Value(), SampleValues()[kGain]);
  EXPECT_EQ(plug.GetParam(10)->Value(), 0.0);
  EXPECT_EQ(plug.GetParam(11)->Value(), 5.0);
  EXPECT_EQ(plug.mChanges, AllIndices());
  EXPECT_EQ(plug.mProgramChanges, 0);
}

TEST(Presets, ModifyCurrentPresetStoresValuesAndRenamesOnlyWithAName) {
  TestPlug plug;
  MakeDefaultPreset(plug);
  plug.MakePresetFromNamedParams("Other", {});
  ASSERT_TRUE(plug.RestorePreset(1));
  plug.SetValues(SampleValues());

  struct Case {
    const char* name;
    const char* expected;
  };
  // A null or empty name keeps the slot's name, and the values are stored every time.
  const Case cases[] = {{"Lead", "Lead"}, {nullptr, "Lead"}, {"", "Lead"}, {"x", "x"}};
  for (const Case& c : cases) {
    plug.ModifyCurrentPreset(c.name);
    EXPECT_EQ(plug.GetPresetName(1), c.expected);
  }
  EXPECT_EQ(plug.GetPreset(1)->mChunk, ChunkOf(SampleValues()));
  EXPECT_EQ(plug.GetPresetName(0), "Default");
}

TEST(Presets, NameOutsideTheListIsEmpty) {
  TestPlug plug;
  MakeDefaultPreset(plug);
  // Indices outside the list give an empty name, while unset slots inside it give "empty".
  EXPECT_EQ(plug.GetPresetName(-1), "");
  EXPECT_EQ(plug.GetPresetName(13), "");
}

#ifdef NDEBUG
// Release builds skip the indices 23 and -1 and still make the preset from the valid entries.
TEST(Presets, ReleaseBuildSkipsANamedIndexOutsideTheList) {
  TestPlug plug;
  EXPECT_TRUE(plug.MakePresetFromNamedParams("Odd", {{kGain, 2.0}, {23, 1}, {-1, 1}}));
  std::vector<double> expected = TestDefaults();
  expected[kGain] = 2.0;
  EXPECT_EQ(plug.GetPreset(0)->mChunk, ChunkOf(expected));
}
#else
TEST(PresetsDeathTest, DebugBuildStopsOnANamedIndexOutsideTheList) {
  TestPlug plug;
  // Debug builds stop on the range check for the parameter index.
  EXPECT_DEATH(plug.MakePresetFromNamedParams("Odd", {{23, 1}}), "paramIdx >= 0 && paramIdx < n");
}
#endif
