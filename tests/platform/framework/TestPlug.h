#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "platform/framework/ByteChunk.h"
#include "platform/framework/IMidiMsg.h"
#include "platform/framework/IPlugBase.h"
#include "TempFile.h"

constexpr int FourCC(const char (&code)[5]) {
  return static_cast<int>(static_cast<uint32_t>(code[0]) << 24 |
                          static_cast<uint32_t>(code[1]) << 16 |
                          static_cast<uint32_t>(code[2]) << 8 | static_cast<uint32_t>(code[3]));
}

// Indices of the test plug-in's parameters used by name in the tests. The set
// is an amplifier's: 23 parameters of all three kinds.
enum TestParam {
  kInput = 0,
  kAmpSimulation = 1,
  kGain = 2,
  kHighGainStage = 3,
  kHighGainTubeType = 4,
  kPreAmpTubeType = 5,
  kToneStackType = 6,
  kPowerAmpTubeType = 12,
  kCabinetEmulation = 13,
  kSpeakerModel = 14,
  kMicEmulation = 16,
  kMicAngle = 19,
  kOutput = 20,
  kTestNumParams = 23
};

// A plug-in that records what the framework calls on it.
class TestPlug : public IPlugBase {
 public:
  static constexpr int kNumPresets = 13;
  static constexpr int kUniqueID = FourCC("AxBn");
  static constexpr int kMfrID = FourCC("BrVx");

  explicit TestPlug(const char* channelIO = "1-1 2-2");

  void OnParamChange(int paramIdx) override;
  void InformHostOfParamChange(int idx, double normalizedValue) override;
  void InformHostOfProgramChange() override { ++mProgramChanges; }
  bool SendMidiMsg(IMidiMsg* pMsg) override;

  using IPlugBase::GetPreset;

  std::vector<double> Values() const;
  void SetValues(const std::vector<double>& values);

  std::vector<int> mChanges;
  std::vector<std::pair<int, double>> mHostChanges;
  std::vector<IMidiMsg> mSentMidi;
  int mProgramChanges = 0;
  // When set, every OnParamChange checks from another thread that the plug-in
  // mutex is held.
  bool mCheckLockHeld = false;
  bool mLockWasFree = false;
};

// The parameters' defaults, in index order.
std::vector<double> TestDefaults();
// The indices 0 .. n - 1.
std::vector<int> AllIndices(int n = kTestNumParams);
// A state chunk holding the values as little-endian doubles.
ByteChunk ChunkOf(const std::vector<double>& values);
// A distinct in-range value for every parameter, none equal to its default.
std::vector<double> SampleValues();

// Everything a refused operation must leave alone.
struct PlugSnapshot {
  explicit PlugSnapshot(const TestPlug& plug);
  bool operator==(const PlugSnapshot& other) const;

  std::vector<double> values;
  std::vector<std::string> names;
  std::vector<ByteChunk> chunks;
  int currentPreset;
  size_t changes;
  int programChanges;
};
