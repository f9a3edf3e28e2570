#include "platform/aax/ACFEntry.h"
#include "plugin/PlugModuleHandle.h"

// For every reason, detaching included: the handle stays what it was.
bool DllMain(const char* moduleHandle, std::uint32_t /*reason*/, void* /*reserved*/) {
  PlugModuleHandle = moduleHandle ? moduleHandle : "";
  return true;
}
