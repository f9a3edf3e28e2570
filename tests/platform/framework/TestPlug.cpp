/*
 * Builds the 23-parameter test plug-in from the kRows table. The same table feeds the helpers for
 * default values, sample values and chunks, so a row edited here changes every expectation built
 * from it. OnParamChange records each index and can probe the plug-in mutex from another thread.
 * PlugSnapshot captures values, preset names and chunks, and counters, so two states can be
 * compared.
 */
#include "TestPlug.h"

#include <gtest/gtest.h>

#include <future>

namespace {

// One row per parameter in TestParam index order. minValue and maxValue reach only double
// parameters through InitParam, but SampleValues reads maxValue for every kind.
struct ParamRow {
  const char* name;
  IParam::EParamType kind;
  double defaultValue, minValue, maxValue;
  const char* label;
  std::vector<const char*> texts;
};

// Shared by both tube-type enums.
const std::vector<const char*> kTubes = {"12AX7", "ECC83", "ECC81", "12AY7", "12AT7", "7025"};

// name                    kind                 default  min   max  label   enum texts
const ParamRow kRows[kTestNumParams] = {
    {"Input",               IParam::kTypeDouble, 0,  -30, 15, "dB", {}},
    {"Amp Simulation",      IParam::kTypeBool,   1,  0,   1,  "",   {}},
    {"Gain",                IParam::kTypeDouble, 5,  0,   10, "",   {}},
    {"High Gain stage",     IParam::kTypeBool,   1,  0,   1,  "",   {}},
    {"High Gain tube type", IParam::kTypeEnum,   0,  0,   5,  "",   kTubes},
    {"Pre Amp tube type",   IParam::kTypeEnum,   0,  0,   5,  "",   kTubes},
    {"ToneStack Type",      IParam::kTypeEnum,   0,  0,   4,  "",   {"Type F", "Type M", "Type MS", "Type V", "None"}},
    {"Low",                 IParam::kTypeDouble, 5,  0,   10, "",   {}},
    {"Mid",                 IParam::kTypeDouble, 5,  0,   10, "",   {}},
    {"High",                IParam::kTypeDouble, 5,  0,   10, "",   {}},
    {"Presence",            IParam::kTypeDouble, 5,  0,   10, "",   {}},
    {"Master Volume",       IParam::kTypeDouble, 5,  0,   10, "",   {}},
    {"Power Amp tube type", IParam::kTypeEnum,   0,  0,   5,  "",   {"6550", "EL34", "EL84", "6L6", "KT88", "KT66"}},
    {"Cabinet Emulation",   IParam::kTypeBool,   1,  0,   1,  "",   {}},
    {"Speaker model",       IParam::kTypeEnum,   0,  0,   3,  "",   {"Green M", "Cream 65", "Modern 75", "Vintage Reissue"}},
    {"Cabinet type",        IParam::kTypeEnum,   1,  0,   1,  "",   {"Open", "Closed"}},
    {"Mic. Emulation",      IParam::kTypeBool,   1,  0,   1,  "",   {}},
    {"Microphone Type",     IParam::kTypeEnum,   0,  0,   3,  "",   {"Dyn. 57", "Dyn. 421", "Cond. 414", "Cond. 87"}},
    {"Mic. Distance",       IParam::kTypeDouble, 5,  0,   30, "cm", {}},
    {"Mic. Angle",          IParam::kTypeDouble, 30, 0,   45, "deg.", {}},
    {"Output",              IParam::kTypeDouble, 0,  -30, 15, "dB", {}},
    {"High Quality",        IParam::kTypeBool,   1,  0,   1,  "",   {}},
    {"Input Filter Type",   IParam::kTypeEnum,   0,  0,   3,  "",   {"Type AB", "Type F", "Type M", "Type MS"}},
};

// A bool's default is true when the table value is non-zero. An enum's value count comes from its
// texts, not from maxValue. Doubles get a step of 0.1.
void InitParam(IParam* pParam, const ParamRow& row) {
  switch (row.kind) {
    case IParam::kTypeBool:
      pParam->InitBool(row.name, row.defaultValue != 0, row.label);
      break;
    case IParam::kTypeEnum:
      pParam->InitEnum(row.name, static_cast<int>(row.defaultValue),
                       static_cast<int>(row.texts.size()), row.label);
      // Text i names enum value i.
      for (size_t i = 0; i < row.texts.size(); ++i) {
        pParam->SetDisplayText(static_cast<int>(i), row.texts[i]);
      }
      break;
    default:
      pParam->InitDouble(row.name, row.defaultValue, row.minValue, row.maxValue, 0.1, row.label);
      break;
  }
}

}  // namespace

TestPlug::TestPlug(const char* channelIO)
    : IPlugBase(kTestNumParams, channelIO, kNumPresets, "TestAmp", "", "Tester", 0x10200,
                kUniqueID, kMfrID, 0, false, false, false) {
  // Row i initialises parameter i, so the table order must match the TestParam indices.
  for (int i = 0; i < kTestNumParams; ++i) InitParam(GetParam(i), kRows[i]);
}

void TestPlug::OnParamChange(int paramIdx) {
  mChanges.push_back(paramIdx);
  if (!mCheckLockHeld) return;
  WDL_Mutex* pMutex = GetMutex();
  // The TryEnter runs on a separate thread because, on a recursive mutex, a try from this thread
  // could succeed even while the mutex is held. get() waits for the answer, and a successful enter
  // is undone at once.
  const bool free = std::async(std::launch::async, [pMutex] {
                      const bool entered = pMutex->TryEnter();
                      if (entered) pMutex->Leave();
                      return entered;
                    }).get();
  // The flag only ever rises: one call that found the mutex free keeps it true.
  mLockWasFree = mLockWasFree || free;
}

void TestPlug::InformHostOfParamChange(int idx, double normalizedValue) {
  mHostChanges.emplace_back(idx, normalizedValue);
}

bool TestPlug::SendMidiMsg(IMidiMsg* pMsg) {
  mSentMidi.push_back(*pMsg);
  return true;
}

std::vector<double> TestPlug::Values() const {
  std::vector<double> values;
  for (int i = 0; i < NParams(); ++i) values.push_back(GetParam(i)->Value());
  return values;
}

void TestPlug::SetValues(const std::vector<double>& values) {
  // values must hold at least NParams() entries; nothing checks its size.
  for (int i = 0; i < NParams(); ++i) GetParam(i)->Set(values[i]);
}

std::vector<double> TestDefaults() {
  std::vector<double> values;
  for (const ParamRow& row : kRows) values.push_back(row.defaultValue);
  return values;
}

// A value of 0 or less for n gives an empty list.
std::vector<int> AllIndices(int n) {
  std::vector<int> indices;
  for (int i = 0; i < n; ++i) indices.push_back(i);
  return indices;
}

ByteChunk ChunkOf(const std::vector<double>& values) {
  ByteChunk chunk;
  for (double value : values) chunk.PutDouble(value);
  return chunk;
}

// A double takes the value 30 % of the way across its range: Gain gives 0 + 0.3 × 10 = 3 and Input
// gives -30 + 0.3 × 45 = -16.5. An enum or bool takes max minus default: Amp Simulation gives 1 -
// 1 = 0 and a tube type gives 5 - 0 = 5.
std::vector<double> SampleValues() {
  std::vector<double> values;
  for (const ParamRow& row : kRows) {
    const double span = row.maxValue - row.minValue;
    values.push_back(row.kind == IParam::kTypeDouble ? row.minValue + 0.3 * span
                                                     : row.maxValue - row.defaultValue);
  }
  return values;
}

// Only the number of recorded parameter changes is kept, not the indices.
PlugSnapshot::PlugSnapshot(const TestPlug& plug)
    : values(plug.Values()),
      currentPreset(plug.GetCurrentPresetIdx()),
      changes(plug.mChanges.size()),
      programChanges(plug.mProgramChanges) {
  // One name and one chunk is stored for each preset, in index order.
  for (int i = 0; i < plug.NPresets(); ++i) {
    names.push_back(plug.GetPresetName(i));
    chunks.push_back(plug.GetPreset(i)->mChunk);
  }
}

// Every field takes part in the comparison.
bool PlugSnapshot::operator==(const PlugSnapshot& other) const {
  return values == other.values && names == other.names && chunks == other.chunks &&
         currentPreset == other.currentPreset && changes == other.changes &&
         programChanges == other.programChanges;
}
