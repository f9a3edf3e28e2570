#pragma once

#include <cstdint>

#include "platform/aax/AAX.h"
#include "platform/aax/AAX_ICollection.h"

// The entry points of an AAX plug-in file, the only symbols it exports. A
// host calls ACFStartup after loading the file and ACFShutdown before
// unloading it; in between it registers the plug-in, makes instances
// through the procedures the description handed it, and asks
// ACFCanUnloadNow before it lets go.

#define ACF_EXPORT extern "C" __attribute__((visibility("default")))

// What the module registered, filled in when the description succeeded.
struct ACFRegistration {
  std::uint64_t sdkVersion = 0;
  // Effects the collection took.
  std::int32_t effectCount = 0;
};

// The version of the interface this layer declares: major in the upper 32
// bits, minor in the lower.
constexpr std::uint64_t kACFSDKVersion = 0x0000000100000000ull;

// Start-up and shut-down nest; only a balanced shut-down succeeds
// (kAAX_ErrorNotStarted otherwise).
ACF_EXPORT AAX_Result ACFStartup();
ACF_EXPORT AAX_Result ACFShutdown();
ACF_EXPORT AAX_Result ACFGetSDKVersion(std::uint64_t* version);
// Describes the module's effects into the host's collection, through a
// wrapper that counts the effects the host takes, and answers what the
// description answered. registration (when given) is filled only on
// success. Refused before ACFStartup and for a null collection.
ACF_EXPORT AAX_Result ACFRegisterPlugin(AAX_ICollection* hostCollection,
                                        ACFRegistration* registration);
// The module's effects are made through their procedures; it has no
// components or class factories of its own to register or hand out.
ACF_EXPORT AAX_Result ACFRegisterComponent(const char* componentID);
ACF_EXPORT AAX_Result ACFGetClassFactory(const char* classID, void** factory);
// kAAX_Success while no instance or editor of the module is alive,
// kAAX_ErrorInUse otherwise.
ACF_EXPORT AAX_Result ACFCanUnloadNow();

// Defined by the plug-in module: describes its effects to the collection.
AAX_Result DescribeEffects(AAX_ICollection* collection);

// Defined by the plug-in module: called with the reason kDllProcessAttach
// when the file is loaded, before any entry point, and kDllProcessDetach
// when it is unloaded. The module's handle is the folder of the resources
// that come with the file (Contents/Resources of the bundle holding it),
// empty when the file sits in no bundle.
constexpr std::uint32_t kDllProcessDetach = 0;
constexpr std::uint32_t kDllProcessAttach = 1;
bool DllMain(const char* moduleHandle, std::uint32_t reason, void* reserved);
