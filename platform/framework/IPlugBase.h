#pragma once

#include <atomic>
#include <initializer_list>
#include <string>
#include <vector>

#include "platform/framework/ByteChunk.h"
#include "platform/framework/ChannelIO.h"
#include "platform/framework/IParam.h"
#include "platform/framework/IPreset.h"
#include "platform/framework/WDL_Mutex.h"

class IGraphics;
class IMidiMsg;

// The base of every plug-in: identity, parameters, presets, saved state,
// program files and the plug-in mutex. The format wrappers derive from it and
// implement the host notifications; the plug-in overrides the hooks.
class IPlugBase {
 public:
  // One value of MakePresetFromNamedParams: an int for on/off, whole-number
  // and enumerated parameters, a double for continuous ones.
  struct NamedParam {
    NamedParam(int paramIdx, int value) : mIdx(paramIdx), mValue(value) {}
    NamedParam(int paramIdx, double value) : mIdx(paramIdx), mValue(value) {}
    int mIdx;
    double mValue;
  };

  // Stands for "not named" while a preset is made from named values. A named
  // value equal to it is taken as not named: nobody names a value that small
  // on purpose, so a sentinel costs less than a flag per value.
  static constexpr double kUnnamedMarker = 9.999e-8;
  static constexpr double kDefaultSampleRate = 44100.0;
  static constexpr int kDefaultBlockSize = 1024;

  // channelIOStr lists the accepted layouts as space-separated "in-out" pairs,
  // such as "1-1 2-2". version holds major, minor and patch as 0xMMMMmmpp;
  // uniqueID and mfrID are four-character codes, first character in the most
  // significant byte.
  IPlugBase(int nParams, const char* channelIOStr, int nPresets, const char* effectName,
            const char* productName, const char* mfrName, int version, int uniqueID,
            int mfrID, int latency, bool plugDoesMidi, bool plugDoesChunks, bool plugIsInst);
  virtual ~IPlugBase();

  IPlugBase(const IPlugBase&) = delete;
  IPlugBase& operator=(const IPlugBase&) = delete;

  // Hooks the plug-in overrides. The format wrapper calls Reset after a new
  // sample rate or block size and ProcessDoubleReplacing with the mutex held.
  virtual void Reset() {}
  virtual void OnParamChange(int /*paramIdx*/) {}
  // Copies each input channel to the output channel of the same number and
  // silences outputs without an input: what a bypassed plug-in does. The
  // caller hands over NInChannels() inputs and NOutChannels() outputs.
  virtual void ProcessDoubleReplacing(double** inputs, double** outputs, int nFrames);
  virtual void OnActivate(bool /*active*/) {}
  // Hands every message on to SendMidiMsg.
  virtual void ProcessMidiMsg(IMidiMsg* pMsg);
  // True when the plug-in has shown an About box of its own.
  virtual bool HostRequestingAboutBox() { return false; }
  virtual void OnGUIOpen() {}
  virtual void OnGUIClose() {}

  // Host notifications, implemented by the format wrappers. Never called with
  // the mutex held: a host may wait in them for its audio thread, which may
  // be waiting for the mutex.
  virtual void InformHostOfParamChange(int /*idx*/, double /*normalizedValue*/) {}
  virtual void BeginInformHostOfParamChange(int /*idx*/) {}
  virtual void EndInformHostOfParamChange(int /*idx*/) {}
  virtual void InformHostOfProgramChange() {}
  virtual bool SendMidiMsg(IMidiMsg* /*pMsg*/) { return false; }

  // Called by the format wrapper, which then calls Reset.
  virtual void SetSampleRate(double sampleRate) { mSampleRate = sampleRate; }
  virtual void SetBlockSize(int blockSize) { mBlockSize = blockSize; }
  double GetSampleRate() const { return mSampleRate; }
  int GetBlockSize() const { return mBlockSize; }

  // Identity.
  const char* GetEffectName() const { return mEffectName.c_str(); }
  const char* GetProductName() const { return mProductName.c_str(); }
  const char* GetMfrName() const { return mMfrName.c_str(); }
  // The packed version, or with decimal major × 10000 + minor × 100 + patch.
  int GetEffectVersion(bool decimal) const;
  // "major.minor.patch".
  std::string GetEffectVersionStr() const;
  int GetUniqueID() const { return mUniqueID; }
  int GetMfrID() const { return mMfrID; }
  int GetLatency() const { return mLatency; }
  bool DoesMIDI() const { return mDoesMidi; }
  bool DoesStateChunks() const { return mDoesChunks; }
  bool IsInst() const { return mIsInst; }

  // Channel layouts. NInChannels and NOutChannels are the largest of them.
  int NChannelIO() const { return static_cast<int>(mChannelIO.size()); }
  bool GetChannelIO(int idx, int* pNIn, int* pNOut) const;
  // True when some layout has these counts; -1 matches any count.
  bool LegalIO(int nIn, int nOut) const;
  int NInChannels() const { return mNumIn; }
  int NOutChannels() const { return mNumOut; }

  // Parameters; null out of range.
  int NParams() const { return static_cast<int>(mParams.size()); }
  IParam* GetParam(int idx);
  const IParam* GetParam(int idx) const;

  WDL_Mutex* GetMutex() { return &mMutex; }

  // Editor. The surface stays null until an editor is attached.
  IGraphics* GetGUI() { return mGraphics; }
  // Takes the surface (and deletes it with the plug-in): under the mutex,
  // every control bound to a parameter gets the parameter's normalised value,
  // its first, which becomes its double-click default.
  void AttachGraphics(IGraphics* pGraphics);
  // A change made with an editor control: stores the value, tells the host,
  // sets the other controls of the parameter, then calls OnParamChange.
  void SetParameterFromGUI(int idx, double normalizedValue);
  // Sets every parameter's editor controls from the current values.
  void RedrawParamControls();

  // Saved state: each parameter's plain value as a little-endian double, in
  // index order.
  virtual bool SerializeState(ByteChunk& chunk);
  virtual int UnserializeState(const ByteChunk& chunk, int startPos);
  bool SerializeParams(ByteChunk& chunk);
  // Reads the values from startPos, each limited to its parameter's range.
  // When the chunk runs short, the first parameter without a value takes 0.0
  // (limited), the rest keep theirs and the result is -1; otherwise the
  // position after the last value. OnParamChange follows for every parameter.
  int UnserializeParams(const ByteChunk& chunk, int startPos);

  // Presets. The two makers fill the first slot not yet set and give false
  // when every slot is set.
  bool MakePresetFromNamedParams(const char* name, std::initializer_list<NamedParam> params);
  // Decodes a base64 blob into a zero-filled chunk of sizeOfChunk bytes.
  bool MakePresetFromBlob(const char* name, const char* blob, int sizeOfChunk);
  // Applies the slot under the mutex, then tells the host once it is free.
  bool RestorePreset(int idx);
  // The slot's name; empty out of range.
  std::string GetPresetName(int idx) const;
  int NPresets() const { return static_cast<int>(mPresets.size()); }
  // Changes only under the mutex; read whole from any thread.
  int GetCurrentPresetIdx() const { return mCurrentPresetIdx; }
  // Stores the current values in the current slot and renames it when name
  // holds at least one character.
  void ModifyCurrentPreset(const char* name = nullptr);

  // Program files of the current preset. False for an empty name, a file that
  // cannot be written or read, and a file that is not a full program of this
  // plug-in; a refused file changes nothing.
  bool SaveProgramAsFXP(const char* file);
  bool SaveProgramAsFXP(const std::string& file) { return SaveProgramAsFXP(file.c_str()); }
  bool LoadProgramFromFXP(const char* file);
  bool LoadProgramFromFXP(const std::string& file) { return LoadProgramFromFXP(file.c_str()); }

 protected:
  // Null out of range.
  const IPreset* GetPreset(int idx) const;
  // With the mutex held: applies the slot's values, makes it current and sets
  // the editor's controls. Tells the host nothing; that is for the caller,
  // once it has let go of the mutex. False, changing nothing, for a slot out
  // of range or not set; false too, the values applied, for a short chunk.
  bool ApplyPreset(int idx);

  // Mutable, so that const readers such as GetPresetName can hold it too.
  mutable WDL_Mutex mMutex;
  IGraphics* mGraphics = nullptr;

 private:
  IPreset* NextFreePreset();
  // With the mutex held.
  void StoreInCurrentPreset(const char* name);

  std::string mEffectName;
  std::string mProductName;
  std::string mMfrName;
  int mVersion;
  int mUniqueID;
  int mMfrID;
  int mLatency;
  bool mDoesMidi;
  bool mDoesChunks;
  bool mIsInst;

  std::vector<ChannelIO> mChannelIO;
  int mNumIn = 0;
  int mNumOut = 0;

  double mSampleRate = kDefaultSampleRate;
  int mBlockSize = kDefaultBlockSize;

  std::vector<IParam> mParams;
  std::vector<IPreset> mPresets;
  std::atomic<int> mCurrentPresetIdx{0};
};
