#pragma once

#include "platform/aax/AAX_ICollection.h"

// The host's collection as the module's description sees it: every call
// goes through to the host, and the effects the host takes are counted for
// the registration.
class ACFCollection final : public AAX_ICollection {
 public:
  explicit ACFCollection(AAX_ICollection* pHost) : mHost(pHost) {}

  int EffectCount() const { return mEffectCount; }

  AAX_IEffectDescriptor* NewDescriptor() override;
  AAX_Result AddEffect(const char* effectID, AAX_IEffectDescriptor* descriptor) override;
  AAX_Result SetManufacturerName(const char* name) override;
  AAX_Result AddPackageName(const char* name) override;
  AAX_Result SetPackageVersion(std::uint32_t version) override;

 private:
  AAX_ICollection* mHost;
  int mEffectCount = 0;
};
