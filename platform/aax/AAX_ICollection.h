#pragma once

#include "platform/aax/AAX.h"
#include "platform/aax/AAX_IEffectDescriptor.h"

// The host's description of a plug-in file: its effects, package names,
// manufacturer and version.
class AAX_ICollection {
 public:
  // Null when the host has none to give.
  virtual AAX_IEffectDescriptor* NewDescriptor() = 0;
  virtual AAX_Result AddEffect(const char* effectID, AAX_IEffectDescriptor* descriptor) = 0;
  virtual AAX_Result SetManufacturerName(const char* name) = 0;
  virtual AAX_Result AddPackageName(const char* name) = 0;
  virtual AAX_Result SetPackageVersion(std::uint32_t version) = 0;

 protected:
  virtual ~AAX_ICollection() = default;
};
