#pragma once

#include <cstdint>
#include <string>

#include "platform/rtas/CEffectGroup.h"
#include "platform/rtas/RegistrationListener.h"

// The entry points of an RTAS plug-in file, the only symbols it exports.
// A host opens the file with WinPlugInOpen, which makes and initialises the
// file's plug-in group on the first open, and closes it as often with
// WinPlugInClose: the last close deletes the group.

#define RTAS_EXPORT extern "C" __attribute__((visibility("default")))

// Makes a plug-in group (CreatePlugInGroup) and initialises it, telling
// listener (when given) of each effect type and view as it is registered.
// The group goes to *ppGroup with one reference, the caller's; kRTASFailure
// and null when it could not be made.
RTAS_EXPORT ComponentResult NewPlugIn(IRegistrationListener* listener, IProcessGroup** ppGroup);
// The file's group, made by NewPlugIn on the first open; later opens give
// the same group. The file keeps the reference.
RTAS_EXPORT ComponentResult WinPlugInOpen(IRegistrationListener* listener,
                                          IProcessGroup** ppGroup);
// kRTASFailure when the file is not open.
RTAS_EXPORT ComponentResult WinPlugInClose();

// The routines a host finds by number: 0 NewPlugIn, 1 WinPlugInOpen,
// 2 WinPlugInClose; null for any other.
enum ERoutineSelector : std::int32_t {
  kRoutineNewPlugIn = 0,
  kRoutineWinPlugInOpen = 1,
  kRoutineWinPlugInClose = 2,
};
RTAS_EXPORT void* _PI_GetRoutineDescriptor(std::int32_t selector);

// Defined by the plug-in module: a new plug-in group, or null.
CEffectGroup* CreatePlugInGroup();

// Defined by the plug-in module: the module handle that the library's DLL
// entry stores, the folder of the resources that come with the file
// (Contents/Resources of the bundle holding it), empty when the file sits
// in no bundle. Stored before any entry point does its work.
extern std::string PlugModuleHandle;
