/*
 * Implements the exported entry points; each one first attaches the module. Start-ups are counted
 * in a shared atomic that shut-down decrements and registration requires. Registration runs the
 * module's description through a counting collection.
 */
#include "platform/aax/ACFEntry.h"

#include <atomic>

#include "platform/aax/ACFCollection.h"
#include "platform/aax/ACFModuleEntry.h"
#include "platform/aax/ACFObjects.h"

namespace {

std::atomic<int> gStartups{0};

}  // namespace

AAX_Result ACFStartup() {
  ACFAttachModule();
  ++gStartups;
  return kAAX_Success;
}

AAX_Result ACFShutdown() {
  ACFAttachModule();
  // Decrements only while the count is at least 1. On failure, compare_exchange_weak reloads
  // startups, so a concurrent change is retried rather than lost.
  int startups = gStartups.load();
  do {
    if (startups < 1) return kAAX_ErrorNotStarted;
  } while (!gStartups.compare_exchange_weak(startups, startups - 1));
  return kAAX_Success;
}

AAX_Result ACFGetSDKVersion(std::uint64_t* version) {
  ACFAttachModule();
  if (!version) return kAAX_ErrorInvalidArgument;
  *version = kACFSDKVersion;
  return kAAX_Success;
}

AAX_Result ACFRegisterPlugin(AAX_ICollection* hostCollection, ACFRegistration* registration) {
  ACFAttachModule();
  if (gStartups.load() < 1) return kAAX_ErrorNotStarted;
  if (!hostCollection) return kAAX_ErrorNullObject;
  ACFCollection collection(hostCollection);
  AAX_Result result;
  try {
    result = DescribeEffects(&collection);
  } catch (...) {
    // No exception may cross into the host.
    return kAAX_ErrorNullObject;
  }
  // A failed description leaves registration untouched, even if some effects were already added.
  if (result == kAAX_Success && registration) {
    registration->sdkVersion = kACFSDKVersion;
    registration->effectCount = collection.EffectCount();
  }
  return result;
}

AAX_Result ACFRegisterComponent(const char* /*componentID*/) {
  ACFAttachModule();
  return kAAX_ErrorUnimplemented;
}

AAX_Result ACFGetClassFactory(const char* /*classID*/, void** factory) {
  ACFAttachModule();
  // Clears the out-pointer, so the caller sees null rather than whatever it held.
  if (factory) *factory = nullptr;
  return kAAX_ErrorNoSuchClass;
}

AAX_Result ACFCanUnloadNow() {
  ACFAttachModule();
  return ACFLiveObjects() == 0 ? kAAX_Success : kAAX_ErrorInUse;
}
