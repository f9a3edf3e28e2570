/*
 * Implements the exported entry points. Each one first records the module's resource folder, once
 * for the whole file. NewPlugIn builds a group and initialises it while the caller's listener is
 * current. The open and close pair share one group under a lock and count the opens, so only the
 * last close releases the group.
 */
#include "platform/rtas/PlugInEntry.h"

#include <dlfcn.h>

#include <filesystem>
#include <mutex>
#include <system_error>

namespace {

// Serialises opens and closes, so the group is made at most once and the count and pointer always
// change together.
std::mutex gOpenLock;
int gOpenCount = 0;
// Holds the one reference NewPlugIn gave; each open hands out this pointer without adding a
// reference.
IProcessGroup* gGroup = nullptr;

// NAME.dpm/Contents/<arch>-linux/NAME.so keeps its pictures in
// NAME.dpm/Contents/Resources.
std::string ResourcesOfThisModule() {
  Dl_info info{};
  // The address of NewPlugIn lies inside this module, so dladdr names this file rather than the
  // host executable.
  if (!dladdr(reinterpret_cast<void*>(&NewPlugIn), &info) || !info.dli_fname) return "";
  std::error_code error;
  const std::filesystem::path module = std::filesystem::absolute(info.dli_fname, error);
  // Goes two levels up, from Contents/<arch>-linux/NAME.so to Contents.
  const std::filesystem::path contents = module.parent_path().parent_path();
  if (error || contents.filename() != "Contents") return "";
  return (contents / "Resources").string();
}

// The library's DLL entry, done at the first entry point rather than at
// load time, when the module's own globals might not be made yet.
void EnterModule() {
  static std::once_flag sEntered;
  std::call_once(sEntered, [] { PlugModuleHandle = ResourcesOfThisModule(); });
}

}  // namespace

ComponentResult NewPlugIn(IRegistrationListener* listener, IProcessGroup** ppGroup) {
  EnterModule();
  if (!ppGroup) return kRTASFailure;
  *ppGroup = nullptr;
  CEffectGroup* pGroup = nullptr;
  try {
    pGroup = CreatePlugInGroup();
  } catch (...) {
    // No exception may cross into the host.
  }
  if (!pGroup) return kRTASFailure;
  // The listener is current only while InitGroup runs, so registrations made during it reach the
  // listener and later ones reach none.
  SetCurrentRegistrationListener(listener);
  ComponentResult result = kRTASFailure;
  try {
    result = pGroup->InitGroup();
  } catch (...) {
  }
  SetCurrentRegistrationListener(nullptr);
  if (result != kRTASSuccess) {
    // Drops the one reference the group was made with.
    pGroup->Release();
    return kRTASFailure;
  }
  *ppGroup = pGroup;
  return kRTASSuccess;
}

ComponentResult WinPlugInOpen(IRegistrationListener* listener, IProcessGroup** ppGroup) {
  EnterModule();
  if (!ppGroup) return kRTASFailure;
  std::lock_guard<std::mutex> lock(gOpenLock);
  if (!gGroup) {
    // Only the first open's listener hears the registrations; later opens find the group already
    // made.
    const ComponentResult result = NewPlugIn(listener, &gGroup);
    if (result != kRTASSuccess) {
      *ppGroup = nullptr;
      return result;
    }
  }
  // Example: two opens and one close leave the count at 1 and the group alive; a second close
  // brings it to 0 and releases the group.
  ++gOpenCount;
  *ppGroup = gGroup;
  return kRTASSuccess;
}

ComponentResult WinPlugInClose() {
  EnterModule();
  std::lock_guard<std::mutex> lock(gOpenLock);
  if (gOpenCount < 1) return kRTASFailure;
  if (--gOpenCount == 0) {
    gGroup->Release();
    gGroup = nullptr;
  }
  return kRTASSuccess;
}

void* _PI_GetRoutineDescriptor(std::int32_t selector) {
  EnterModule();
  switch (selector) {
    case kRoutineNewPlugIn:
      return reinterpret_cast<void*>(&NewPlugIn);
    case kRoutineWinPlugInOpen:
      return reinterpret_cast<void*>(&WinPlugInOpen);
    case kRoutineWinPlugInClose:
      return reinterpret_cast<void*>(&WinPlugInClose);
  }
  return nullptr;
}
