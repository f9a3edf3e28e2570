// A module that fails to load in one chosen way, for the host's error paths:
// FAKE_WITHOUT_EXIT leaves out ModuleExit, FAKE_REFUSING_ENTRY has
// ModuleEntry answer false, FAKE_WITHOUT_FACTORY gives no factory.

#include "platform/vst3/IPluginFactory.h"

#define EXPORT extern "C" __attribute__((visibility("default")))

EXPORT bool ModuleEntry(void*) {
#ifdef FAKE_REFUSING_ENTRY
  return false;
#else
  return true;
#endif
}

#ifndef FAKE_WITHOUT_EXIT
EXPORT bool ModuleExit() { return true; }
#endif

EXPORT Steinberg::IPluginFactory* GetPluginFactory() { return nullptr; }
