#pragma once

#include "platform/rtas/CCustomView.h"
#include "platform/rtas/CEffectProcess.h"
#include "platform/rtas/CEffectType.h"
#include "platform/rtas/DOA.h"

// A plug-in group as the host sees it: who made it, its options, its
// effect types, and the processes and views it makes.
class IProcessGroup : public DOA::IUnknown {
 public:
  static constexpr const char* kIID = "IProcessGroup";

  virtual const char* GetManufacturerNames() = 0;
  virtual OSType GetManufacturerCode() = 0;
  virtual const char* GetProductNames() = 0;
  virtual std::int32_t GetProductID() = 0;
  virtual int GetNumGroupOptions() = 0;
  virtual std::int32_t GetGroupOption(int index) = 0;
  virtual int GetNumEffectTypes() = 0;
  // Null out of range.
  virtual const CEffectType* GetEffectType(int index) = 0;
  // A new process of the effect type, for the host to release; kRTASFailure
  // and null when it cannot be made.
  virtual ComponentResult CreateProcess(int typeIndex, CEffectProcess** ppProcess) = 0;
  // A new view of the registered name; kRTASFailure and null for an unknown
  // name or a view that cannot be made.
  virtual ComponentResult CreateCustomView(const char* name, CCustomView** ppView) = 0;
};
