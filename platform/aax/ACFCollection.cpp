/*
 * Passes each collection call straight to the host's collection, and counts an effect only when
 * the host's AddEffect answers kAAX_Success.
 */
#include "platform/aax/ACFCollection.h"

AAX_IEffectDescriptor* ACFCollection::NewDescriptor() { return mHost->NewDescriptor(); }

AAX_Result ACFCollection::AddEffect(const char* effectID, AAX_IEffectDescriptor* descriptor) {
  const AAX_Result result = mHost->AddEffect(effectID, descriptor);
  // A refused effect is not counted, so EffectCount reports only effects the host took.
  if (result == kAAX_Success) ++mEffectCount;
  return result;
}

AAX_Result ACFCollection::SetManufacturerName(const char* name) {
  return mHost->SetManufacturerName(name);
}

AAX_Result ACFCollection::AddPackageName(const char* name) { return mHost->AddPackageName(name); }

AAX_Result ACFCollection::SetPackageVersion(std::uint32_t version) {
  return mHost->SetPackageVersion(version);
}
