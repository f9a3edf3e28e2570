/*
 * Implements the plug-in base that every format wrapper derives from. It reads the channel layouts
 * once at construction and keeps parameters and preset slots in vectors of fixed size. Both are
 * guarded by the recursive plug-in mutex. Editor changes, preset restores and program-file loads
 * change values under the mutex, then let it go before calling the wrapper's host notifications.
 * State is each parameter's plain value as a double; a preset slot holds such a chunk, and
 * applying it reads the chunk back, calls OnParamChange for every parameter and resets the editor
 * controls.
 */
#include "platform/framework/IPlugBase.h"

#include <algorithm>
#include <cassert>
#include <cstdio>
#include <cstring>

#include "platform/framework/Base64.h"
#include "platform/framework/FxpProgram.h"
#include "platform/framework/editor/IGraphics.h"
#include "platform/framework/IMidiMsg.h"
#include "platform/framework/IMutexLock.h"

namespace {

// Turns a null C string into an empty std::string, since building one from null is undefined; the
// constructor's names and the preset names all pass through it.
std::string TextOrEmpty(const char* text) { return text ? text : ""; }

}  // namespace

IPlugBase::IPlugBase(int nParams, const char* channelIOStr, int nPresets,
                     const char* effectName, const char* productName, const char* mfrName,
                     int version, int uniqueID, int mfrID, int latency, bool plugDoesMidi,
                     bool plugDoesChunks, bool plugIsInst)
    : mEffectName(TextOrEmpty(effectName)),
      mProductName(TextOrEmpty(productName)),
      mMfrName(TextOrEmpty(mfrName)),
      mVersion(version),
      mUniqueID(uniqueID),
      mMfrID(mfrID),
      mLatency(latency),
      mDoesMidi(plugDoesMidi),
      mDoesChunks(plugDoesChunks),
      mIsInst(plugIsInst),
      mParams(static_cast<size_t>(std::max(nParams, 0))),
      mPresets(static_cast<size_t>(std::max(nPresets, 0))) {
  // A release build keeps the pairs that read and skips the rest; with none,
  // the plug-in offers no layout and a wrapper refuses every one.
  [[maybe_unused]] const bool channelIOValid = ParseChannelIOConfigs(channelIOStr, &mChannelIO);
  assert(channelIOValid && "channel configurations must read as \"%d-%d\" pairs");
  // The channel counts are the largest of each side taken separately, so "1-2 2-1" gives two
  // inputs and two outputs, a pair no layout lists.
  for (const ChannelIO& config : mChannelIO) {
    mNumIn = std::max(mNumIn, config.mIn);
    mNumOut = std::max(mNumOut, config.mOut);
  }
}

IPlugBase::~IPlugBase() { delete mGraphics; }

void IPlugBase::ProcessDoubleReplacing(double** inputs, double** outputs, int nFrames) {
  if (nFrames < 1 || !outputs) return;
  for (int channel = 0; channel < mNumOut; ++channel) {
    double* pOut = outputs[channel];
    if (!pOut) continue;
    // A null input array, a null channel or a channel past mNumIn all count as missing; with
    // "1-2", channel 0 is copied and channel 1 zeroed.
    const double* pIn = inputs && channel < mNumIn ? inputs[channel] : nullptr;
    if (pIn) {
      // memmove rather than memcpy, because a host may pass the same buffer as input and output.
      std::memmove(pOut, pIn, sizeof(double) * static_cast<size_t>(nFrames));
    } else {
      std::fill(pOut, pOut + nFrames, 0.0);
    }
  }
}

void IPlugBase::ProcessMidiMsg(IMidiMsg* pMsg) { SendMidiMsg(pMsg); }

int IPlugBase::GetEffectVersion(bool decimal) const {
  if (!decimal) return mVersion;
  // For 0x00010203 this reads major 1, minor 2 and patch 3, which gives 10203.
  const int major = (mVersion >> 16) & 0xFFFF;
  const int minor = (mVersion >> 8) & 0xFF;
  const int patch = mVersion & 0xFF;
  return major * 10000 + minor * 100 + patch;
}

std::string IPlugBase::GetEffectVersionStr() const {
  char text[32];
  std::snprintf(text, sizeof text, "%d.%d.%d", (mVersion >> 16) & 0xFFFF,
                (mVersion >> 8) & 0xFF, mVersion & 0xFF);
  return text;
}

bool IPlugBase::GetChannelIO(int idx, int* pNIn, int* pNOut) const {
  if (idx < 0 || idx >= NChannelIO()) return false;
  if (pNIn) *pNIn = mChannelIO[idx].mIn;
  if (pNOut) *pNOut = mChannelIO[idx].mOut;
  return true;
}

bool IPlugBase::LegalIO(int nIn, int nOut) const {
  return std::any_of(mChannelIO.begin(), mChannelIO.end(), [&](const ChannelIO& config) {
    // A negative count matches every layout: with "1-1 2-2", LegalIO(-1, 2) is true and LegalIO(1,
    // 2) false.
    return (nIn < 0 || nIn == config.mIn) && (nOut < 0 || nOut == config.mOut);
  });
}

IParam* IPlugBase::GetParam(int idx) {
  return idx >= 0 && idx < NParams() ? &mParams[idx] : nullptr;
}

const IParam* IPlugBase::GetParam(int idx) const {
  return idx >= 0 && idx < NParams() ? &mParams[idx] : nullptr;
}

void IPlugBase::SetParameterFromGUI(int idx, double normalizedValue) {
  IParam* pParam = GetParam(idx);
  if (!pParam) return;
  double hostValue;
  {
    IMutexLock lock(&mMutex);
    pParam->SetNormalized(normalizedValue);
    // Read back so the host gets what the parameter kept, which for a stepped parameter may differ
    // from the value sent.
    hostValue = pParam->GetNormalized();
  }
  // Outside the mutex, as every host notification must be.
  InformHostOfParamChange(idx, hostValue);
  // The control that made the change already holds the value as sent; a
  // stepped parameter's rounded value would pull a dragged knob back.
  if (mGraphics) mGraphics->SetParameterFromPlug(idx, normalizedValue, true);
  IMutexLock lock(&mMutex);
  OnParamChange(idx);
}

void IPlugBase::AttachGraphics(IGraphics* pGraphics) {
  IMutexLock lock(&mMutex);
  // Attaching the surface already held returns here; otherwise it would be deleted and then kept.
  if (pGraphics == mGraphics) return;
  delete mGraphics;
  mGraphics = pGraphics;
  RedrawParamControls();
}

void IPlugBase::RedrawParamControls() {
  if (!mGraphics) return;
  IMutexLock lock(&mMutex);
  for (int i = 0; i < NParams(); ++i) {
    mGraphics->SetParameterFromPlug(i, mParams[i].GetNormalized(), true);
  }
}

bool IPlugBase::SerializeState(ByteChunk& chunk) { return SerializeParams(chunk); }

int IPlugBase::UnserializeState(const ByteChunk& chunk, int startPos) {
  return UnserializeParams(chunk, startPos);
}

bool IPlugBase::SerializeParams(ByteChunk& chunk) {
  IMutexLock lock(&mMutex);
  for (const IParam& param : mParams) chunk.PutDouble(param.Value());
  return true;
}

int IPlugBase::UnserializeParams(const ByteChunk& chunk, int startPos) {
  IMutexLock lock(&mMutex);
  int pos = startPos;
  // The loop stops at the first failed read: with three parameters and a chunk of one double,
  // parameter 1 gets 0.0 and parameter 2 keeps its value.
  for (int i = 0; i < NParams() && pos >= 0; ++i) {
    double value = 0.0;
    pos = chunk.GetDouble(&value, pos);
    mParams[i].Set(pos >= 0 ? value : 0.0);
  }
  // The hooks run only once every value is in, so a hook that reads other parameters sees the
  // whole new state, even after a short chunk.
  for (int i = 0; i < NParams(); ++i) OnParamChange(i);
  return pos;
}

IPreset* IPlugBase::NextFreePreset() {
  for (IPreset& preset : mPresets) {
    if (!preset.mInitialized) return &preset;
  }
  return nullptr;
}

const IPreset* IPlugBase::GetPreset(int idx) const {
  return idx >= 0 && idx < NPresets() ? &mPresets[idx] : nullptr;
}

bool IPlugBase::MakePresetFromNamedParams(const char* name,
                                          std::initializer_list<NamedParam> params) {
  IPreset* pPreset = NextFreePreset();
  if (!pPreset) return false;
  const int n = NParams();
  // Every value starts as the marker, so an unnamed parameter keeps its current plain value below;
  // an index named twice keeps the later value.
  std::vector<double> values(static_cast<size_t>(n), kUnnamedMarker);
  for (const NamedParam& named : params) {
    const int paramIdx = named.mIdx;
    // A debug build stops on a bad index; a release build skips it.
    assert(paramIdx >= 0 && paramIdx < n);
    if (paramIdx >= 0 && paramIdx < n) values[paramIdx] = named.mValue;
  }
  IMutexLock lock(&mMutex);
  pPreset->mInitialized = true;
  pPreset->mName = TextOrEmpty(name);
  pPreset->mChunk.Clear();
  for (int i = 0; i < n; ++i) {
    pPreset->mChunk.PutDouble(values[i] == kUnnamedMarker ? mParams[i].Value() : values[i]);
  }
  return true;
}

bool IPlugBase::MakePresetFromBlob(const char* name, const char* blob, int sizeOfChunk) {
  IPreset* pPreset = NextFreePreset();
  if (!pPreset) return false;
  ByteChunk chunk;
  chunk.Resize(sizeOfChunk);
  Base64::Decode(blob, chunk.GetBytes(), chunk.Size());
  pPreset->mInitialized = true;
  pPreset->mName = TextOrEmpty(name);
  pPreset->mChunk = chunk;
  return true;
}

bool IPlugBase::RestorePreset(int idx) {
  bool applied;
  {
    IMutexLock lock(&mMutex);
    applied = ApplyPreset(idx);
  }
  if (applied) InformHostOfProgramChange();
  return applied;
}

bool IPlugBase::ApplyPreset(int idx) {
  const IPreset* pPreset = GetPreset(idx);
  // An unset slot has no values to give; reading its empty chunk would zero
  // the first parameter and still fail.
  if (!pPreset || !pPreset->mInitialized) return false;
  // The chunk is read where it stands, under the mutex that guards its
  // rewriting: a host may select a preset on the audio thread, where a copy
  // would allocate.
  if (UnserializeState(pPreset->mChunk, 0) <= 0) return false;
  // The slot becomes current only after a full read; a short chunk leaves its values applied but
  // the index unchanged.
  mCurrentPresetIdx = idx;
  RedrawParamControls();
  return true;
}

std::string IPlugBase::GetPresetName(int idx) const {
  const IPreset* pPreset = GetPreset(idx);
  if (!pPreset) return std::string();
  IMutexLock lock(&mMutex);
  // Copied under the mutex because StoreInCurrentPreset rewrites the name under it.
  return pPreset->mName;
}

void IPlugBase::ModifyCurrentPreset(const char* name) {
  IMutexLock lock(&mMutex);
  StoreInCurrentPreset(name);
}

void IPlugBase::StoreInCurrentPreset(const char* name) {
  if (!GetPreset(mCurrentPresetIdx)) return;
  IPreset& preset = mPresets[mCurrentPresetIdx];
  preset.mInitialized = true;
  preset.mChunk.Clear();
  SerializeState(preset.mChunk);
  // A null or empty name keeps the slot's old one, such as "empty" for a slot never set.
  if (name && *name) preset.mName = name;
}

bool IPlugBase::SaveProgramAsFXP(const char* file) {
  if (!file || !*file) return false;
  FxpProgram program;
  program.mPluginID = mUniqueID;
  program.mPluginVersion = GetEffectVersion(true);
  {
    // Name and values of one preset, whatever the audio thread selects.
    IMutexLock lock(&mMutex);
    program.mName = GetPresetName(mCurrentPresetIdx);
    for (const IParam& param : mParams) {
      // Program files carry normalised floats, unlike the plain doubles of the state chunks.
      program.mValues.push_back(static_cast<float>(param.GetNormalized()));
    }
  }
  const std::vector<unsigned char> bytes = program.ToBytes();
  std::FILE* pFile = std::fopen(file, "wb");
  if (!pFile) return false;
  const bool written = std::fwrite(bytes.data(), 1, bytes.size(), pFile) == bytes.size();
  // fclose flushes the buffered bytes, so a write error may show only here; the result needs both
  // to succeed.
  const bool closed = std::fclose(pFile) == 0;
  return written && closed;
}

bool IPlugBase::LoadProgramFromFXP(const char* file) {
  if (!file || !*file) return false;
  std::FILE* pFile = std::fopen(file, "rb");
  if (!pFile) return false;
  // Whatever follows the values is not part of the program.
  std::vector<unsigned char> bytes(FxpProgram::FileSize(NParams()));
  const size_t size = std::fread(bytes.data(), 1, bytes.size(), pFile);
  std::fclose(pFile);

  FxpProgram program;
  if (!FxpProgram::FromBytes(bytes.data(), size, mUniqueID, NParams(), &program)) return false;
  bool applied;
  {
    // One hold from the values to the restore: a preset selected on the
    // audio thread in between would take the file's values into one slot
    // and restore another.
    IMutexLock lock(&mMutex);
    for (int i = 0; i < NParams(); ++i) mParams[i].SetNormalized(program.mValues[i]);
    // The values travel through the current slot's chunk and come back through ApplyPreset, which
    // calls OnParamChange for each and resets the editor controls.
    StoreInCurrentPreset(program.mName.c_str());
    applied = ApplyPreset(mCurrentPresetIdx);
  }
  // The restore's notice, then the program change's own.
  if (applied) InformHostOfProgramChange();
  InformHostOfProgramChange();
  return true;
}
