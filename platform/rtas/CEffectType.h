#pragma once

#include <string>
#include <vector>

#include "platform/rtas/RTAS.h"

// One kind of instance a plug-in group offers: its identity, names, stems,
// options and the creator of its processes. The plug-in sets it up; the
// host reads it back through the virtual accessors. Defined here whole, so
// that a host that links none of the library still has its type
// information.
class CEffectType {
 public:
  CEffectType(OSType typeID, OSType plugInCode, std::int32_t value)
      : mTypeID(typeID), mPlugInCode(plugInCode), mTypeValue(value) {}
  virtual ~CEffectType() = default;
  CEffectType(const CEffectType&) = delete;
  CEffectType& operator=(const CEffectType&) = delete;

  void SetTypeNames(const char* names) { mTypeNames = names ? names : ""; }
  void SetOptionValue(std::int32_t value) { mOptionValue = value; }
  void SetStemFormats(RTASStemFormat input, RTASStemFormat output, std::int32_t value) {
    mInputStemFormat = input;
    mOutputStemFormat = output;
    mStemValue = value;
  }
  void AddTypeOption(std::int32_t option) { mTypeOptions.push_back(option); }
  void SetProcessCreator(ProcessCreator creator, void* context) {
    mCreator = creator;
    mContext = context;
  }

  virtual OSType GetTypeID() const { return mTypeID; }
  virtual OSType GetPlugInCode() const { return mPlugInCode; }
  // The third value the type was made with.
  virtual std::int32_t GetTypeValue() const { return mTypeValue; }
  virtual const char* GetTypeNames() const { return mTypeNames.c_str(); }
  virtual std::int32_t GetOptionValue() const { return mOptionValue; }
  virtual RTASStemFormat GetInputStemFormat() const { return mInputStemFormat; }
  virtual RTASStemFormat GetOutputStemFormat() const { return mOutputStemFormat; }
  virtual std::int32_t GetStemValue() const { return mStemValue; }
  virtual int GetNumTypeOptions() const { return static_cast<int>(mTypeOptions.size()); }
  // 0 out of range.
  virtual std::int32_t GetTypeOption(int index) const {
    return index >= 0 && index < GetNumTypeOptions() ? mTypeOptions[static_cast<size_t>(index)]
                                                     : 0;
  }
  virtual ProcessCreator GetProcessCreator() const { return mCreator; }
  virtual void* GetProcessContext() const { return mContext; }
  // True for a type whose processes render in real time.
  virtual bool IsRealTime() const { return false; }

 private:
  OSType mTypeID;
  OSType mPlugInCode;
  std::int32_t mTypeValue;
  std::string mTypeNames;
  std::int32_t mOptionValue = 0;
  RTASStemFormat mInputStemFormat = kRTASStemFormatNone;
  RTASStemFormat mOutputStemFormat = kRTASStemFormatNone;
  std::int32_t mStemValue = 0;
  std::vector<std::int32_t> mTypeOptions;
  ProcessCreator mCreator = nullptr;
  void* mContext = nullptr;
};

// The library's real-time effect type.
class CEffectTypeRTAS : public CEffectType {
 public:
  CEffectTypeRTAS(OSType typeID, OSType plugInCode, std::int32_t value)
      : CEffectType(typeID, plugInCode, value) {}
  bool IsRealTime() const override { return true; }
};
