/*
 * Tests saving and loading a single program in the FXP file format, whose big-endian fields are
 * chunk magic, byte size, program magic, format version, plug-in ID, plug-in version, parameter
 * count, a 28-byte name and one float per parameter. FxpFile writes such files without the
 * framework, so saved bytes and loaded results are checked against a separate writer. The tests
 * cover the exact saved layout, name cutting, which header fields a load checks, what a load
 * changes and that refused files change nothing. Each test writes a temporary file and removes it
 * afterwards.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "TestPlug.h"

namespace {

using Bytes = std::vector<unsigned char>;

// Appends the most significant byte first, so 140 becomes 00 00 00 8C.
void PutBig(Bytes& bytes, uint32_t value) {
  for (int shift = 24; shift >= 0; shift -= 8) bytes.push_back(uint8_t(value >> shift));
}

// Reads back what PutBig wrote.
uint32_t BigAt(const Bytes& bytes, size_t offset) {
  return uint32_t(bytes[offset]) << 24 | uint32_t(bytes[offset + 1]) << 16 |
         uint32_t(bytes[offset + 2]) << 8 | bytes[offset + 3];
}

// Copies the 32-bit pattern into a float, so the stored bits are read exactly.
float FloatAt(const Bytes& bytes, size_t offset) {
  const uint32_t bits = BigAt(bytes, offset);
  float value;
  std::memcpy(&value, &bits, sizeof value);
  return value;
}

// The fields of a program file, written out independently of the framework.
struct FxpFile {
  std::string chunkMagic = "CcnK";
  // 148 bytes in all minus the 8 bytes of chunk magic and this size field.
  uint32_t byteSize = 140;
  std::string programMagic = "FxCk";
  uint32_t formatVersion = 1;
  uint32_t pluginID = TestPlug::kUniqueID;
  // The decimal form of the version, matching GetEffectVersion(true).
  uint32_t pluginVersion = 10200;
  uint32_t nParams = 23;
  std::string name = "Lead";
  std::vector<float> values = std::vector<float>(23, 0.5f);

  // The name is zero-padded to 28 bytes and cut at 28 with no room kept for a terminator, so a
  // 28-character name fills the whole field.
  Bytes ToBytes() const {
    Bytes bytes(chunkMagic.begin(), chunkMagic.end());
    PutBig(bytes, byteSize);
    bytes.insert(bytes.end(), programMagic.begin(), programMagic.end());
    for (uint32_t field : {formatVersion, pluginID, pluginVersion, nParams}) PutBig(bytes, field);
    Bytes nameField(28, 0);
    std::memcpy(nameField.data(), name.data(), std::min<size_t>(name.size(), 28));
    bytes.insert(bytes.end(), nameField.begin(), nameField.end());
    for (float value : values) {
      uint32_t bits;
      std::memcpy(&bits, &value, sizeof bits);
      PutBig(bytes, bits);
    }
    return bytes;
  }
};

void WriteFile(const std::string& path, const Bytes& bytes) {
  std::ofstream file(path, std::ios::binary);
  file.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

Bytes ReadFile(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// A plug-in with a named "Default" in slot 0 and two more presets.
void MakePresets(TestPlug& plug) {
  // Fills slots 0 to 2; slot 0 is "Default" and stays current.
  plug.MakePresetFromNamedParams("Default", {{kPowerAmpTubeType, 1}});
  plug.MakePresetFromNamedParams("Clean", {{kGain, 2.0}});
  plug.MakePresetFromNamedParams("Crunch", {{kGain, 6.0}});
}

}  // namespace

TEST(Fxp, SavedDefaultHasTheExactLayout) {
  TestPlug plug;
  MakePresets(plug);
  const std::string path = TempFile("default.fxp");
  ASSERT_TRUE(plug.SaveProgramAsFXP(path));

  const Bytes bytes = ReadFile(path);
  // 56-byte header plus 23 floats of 4 bytes.
  ASSERT_EQ(bytes.size(), 148u);
  EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 4), "CcnK");
  EXPECT_EQ(BigAt(bytes, 4), 140u);
  EXPECT_EQ(std::string(bytes.begin() + 8, bytes.begin() + 12), "FxCk");
  EXPECT_EQ(BigAt(bytes, 12), 1u);
  EXPECT_EQ(std::string(bytes.begin() + 16, bytes.begin() + 20), "AxBn");
  EXPECT_EQ(BigAt(bytes, 20), 10200u);
  EXPECT_EQ(BigAt(bytes, 24), 23u);
  EXPECT_EQ(std::string(bytes.begin() + 28, bytes.begin() + 56),
            std::string("Default") + std::string(21, '\0'));
  // The first value is the first parameter's normalised value, 2/3.
  EXPECT_EQ(FloatAt(bytes, 56), 2.0f / 3.0f);
  for (int i = 0; i < 23; ++i) {
    EXPECT_EQ(FloatAt(bytes, 56 + 4 * i), float(plug.GetParam(i)->GetNormalized())) << i;
  }
  std::remove(path.c_str());
}

TEST(Fxp, LongNameIsCutToKeepTheTerminatingZero) {
  TestPlug plug;
  MakePresets(plug);
  plug.ModifyCurrentPreset("A program name well over twenty-eight characters");
  const std::string path = TempFile("long.fxp");
  ASSERT_TRUE(plug.SaveProgramAsFXP(path));
  const Bytes bytes = ReadFile(path);
  ASSERT_EQ(bytes.size(), 148u);
  // The name is cut to 27 characters so byte 55, the last of the field, stays zero.
  EXPECT_EQ(std::string(bytes.begin() + 28, bytes.begin() + 55), "A program name well over tw");
  EXPECT_EQ(bytes[55], 0);
  EXPECT_EQ(FloatAt(bytes, 56), 2.0f / 3.0f);
  std::remove(path.c_str());
}

TEST(Fxp, SaveFailsWithoutAUsableFileName) {
  TestPlug plug;
  MakePresets(plug);
  // Empty and null names, a missing folder and a directory are all refused.
  EXPECT_FALSE(plug.SaveProgramAsFXP(""));
  EXPECT_FALSE(plug.SaveProgramAsFXP(static_cast<const char*>(nullptr)));
  EXPECT_FALSE(plug.SaveProgramAsFXP(::testing::TempDir() + "no-such-folder-f/x.fxp"));
  EXPECT_FALSE(plug.SaveProgramAsFXP(::testing::TempDir()));
}

TEST(Fxp, LoadSetsValuesThroughTheNormalisedFormAndRenamesTheCurrentPreset) {
  TestPlug plug;
  MakePresets(plug);
  // Slot 2 becomes current, and the change records are reset so only the load's own notices are
  // counted.
  ASSERT_TRUE(plug.RestorePreset(2));
  plug.mChanges.clear();
  plug.mProgramChanges = 0;

  FxpFile file;
  file.values[kInput] = 0.8f;
  const std::string path = TempFile("lead.fxp");
  WriteFile(path, file.ToBytes());
  ASSERT_TRUE(plug.LoadProgramFromFXP(path));

  // Each file value of 0.5 or 0.8 is set through the normalised form: 0.8 over -30..15 gives -30 +
  // 36 = 6 within float precision, 0.5 on a six-entry enum gives 2.5, rounded up to 3, a switch at
  // 0.5 is on, and half of 45 degrees is 22.5.
  EXPECT_NEAR(plug.GetParam(kInput)->Value(), 6.0, 1e-5);
  EXPECT_EQ(plug.GetParam(kHighGainTubeType)->Value(), 3.0);
  EXPECT_EQ(plug.GetParam(kSpeakerModel)->Value(), 2.0);
  EXPECT_EQ(plug.GetParam(kAmpSimulation)->Value(), 1.0);
  EXPECT_EQ(plug.GetParam(kMicAngle)->Value(), 22.5);
  // The load keeps the current slot, renames it to the file's name and stores the new values as
  // its chunk; other slots keep theirs.
  EXPECT_EQ(plug.GetCurrentPresetIdx(), 2);
  EXPECT_EQ(plug.GetPresetName(2), "Lead");
  EXPECT_EQ(plug.GetPreset(2)->mChunk, ChunkOf(plug.Values()));
  EXPECT_EQ(plug.GetPresetName(1), "Clean");
  EXPECT_EQ(plug.mChanges, AllIndices());
  EXPECT_EQ(plug.mProgramChanges, 2);
  std::remove(path.c_str());
}

TEST(Fxp, LoadReadsNamesUpToTheirFieldOrTerminator) {
  struct Case {
    std::string name;
    std::string expected;
  };
  // An empty name keeps the slot's name, and a 28-character name without a terminator is read in
  // full.
  const Case cases[] = {
      {"", "Crunch"},
      {"Solo", "Solo"},
      {std::string(28, 'N'), std::string(28, 'N')},
  };
  for (const Case& c : cases) {
    TestPlug plug;
    MakePresets(plug);
    ASSERT_TRUE(plug.RestorePreset(2));
    FxpFile file;
    file.name = c.name;
    const std::string path = TempFile("name.fxp");
    WriteFile(path, file.ToBytes());
    EXPECT_TRUE(plug.LoadProgramFromFXP(path)) << c.name;
    EXPECT_EQ(plug.GetPresetName(2), c.expected);
    std::remove(path.c_str());
  }
}

// Byte size and plug-in version are not checked, and bytes past the last value are ignored.
TEST(Fxp, UncheckedFieldsAndExtraBytesAreAccepted) {
  FxpFile zeroSize;
  zeroSize.byteSize = 0;
  FxpFile otherVersion;
  otherVersion.pluginVersion = 99999;
  Bytes longer = FxpFile().ToBytes();
  longer.resize(400, 0xEE);
  for (const Bytes& bytes : {zeroSize.ToBytes(), otherVersion.ToBytes(), longer}) {
    TestPlug plug;
    MakePresets(plug);
    const std::string path = TempFile("accepted.fxp");
    WriteFile(path, bytes);
    EXPECT_TRUE(plug.LoadProgramFromFXP(path));
    EXPECT_EQ(plug.GetParam(kHighGainTubeType)->Value(), 3.0);
    std::remove(path.c_str());
  }
}

TEST(Fxp, RefusedFilesChangeNothing) {
  struct Case {
    const char* what;
    Bytes bytes;
  };
  const auto with = [](auto change) {
    FxpFile file;
    change(file);
    return file.ToBytes();
  };
  const Bytes full = FxpFile().ToBytes();
  // Each case breaks one rule: chunk magic, the opaque-chunk form, a format version other than 1,
  // another plug-in's ID, a parameter count other than 23, or too few bytes for the header or for
  // all values.
  const Case cases[] = {
      {"chunk magic", with([](FxpFile& f) { f.chunkMagic = "CcnX"; })},
      {"opaque chunk", with([](FxpFile& f) { f.programMagic = "FPCh"; })},
      {"format version", with([](FxpFile& f) { f.formatVersion = 2; })},
      {"other plug-in", with([](FxpFile& f) { f.pluginID = FourCC("Othr"); })},
      {"parameter count", with([](FxpFile& f) { f.nParams = 22; })},
      {"fewer values", Bytes(full.begin(), full.end() - 4)},
      {"header only", Bytes(full.begin(), full.begin() + 56)},
      {"shorter than header", Bytes(full.begin(), full.begin() + 20)},
      {"empty file", Bytes()},
  };
  for (const Case& c : cases) {
    TestPlug plug;
    MakePresets(plug);
    ASSERT_TRUE(plug.RestorePreset(1));
    // Taken after restoring slot 1, so any change a refused load makes shows up in the comparison.
    const PlugSnapshot before(plug);
    const std::string path = TempFile("refused.fxp");
    WriteFile(path, c.bytes);
    EXPECT_FALSE(plug.LoadProgramFromFXP(path)) << c.what;
    EXPECT_TRUE(PlugSnapshot(plug) == before) << c.what;
    std::remove(path.c_str());
  }
}

TEST(Fxp, LoadFailsWithoutAReadableFile) {
  TestPlug plug;
  MakePresets(plug);
  // Empty or null paths, a missing file and a directory must all fail without touching the
  // plug-in.
  const PlugSnapshot before(plug);
  EXPECT_FALSE(plug.LoadProgramFromFXP(""));
  EXPECT_FALSE(plug.LoadProgramFromFXP(static_cast<const char*>(nullptr)));
  EXPECT_FALSE(plug.LoadProgramFromFXP(TempFile("missing.fxp")));
  EXPECT_FALSE(plug.LoadProgramFromFXP(::testing::TempDir()));
  EXPECT_TRUE(PlugSnapshot(plug) == before);
}

// Saving from one instance and loading into another puts the name into the target's current slot 0
// and restores each value within 1e-5, since the file holds normalised floats.
TEST(Fxp, SavedFileLoadsBackIntoAnotherInstance) {
  TestPlug source;
  MakePresets(source);
  source.SetValues(SampleValues());
  source.ModifyCurrentPreset("Round Trip");
  const std::string path = TempFile("trip.fxp");
  ASSERT_TRUE(source.SaveProgramAsFXP(path));

  TestPlug target;
  MakePresets(target);
  ASSERT_TRUE(target.LoadProgramFromFXP(path));
  EXPECT_EQ(target.GetPresetName(0), "Round Trip");
  for (int i = 0; i < 23; ++i) {
    EXPECT_NEAR(target.GetParam(i)->Value(), SampleValues()[i], 1e-5) << i;
  }
  std::remove(path.c_str());
}
