#pragma once

#include <string>

#include "platform/vst3/IPluginFactory.h"

// The entry points of the VST3 module, the only symbols it exports.

#define AXEBENCH_EXPORT extern "C" __attribute__((visibility("default")))

// The factory, with one reference for the caller. There is one factory per
// process at a time; after its last release the next call builds another.
AXEBENCH_EXPORT Steinberg::IPluginFactory* GetPluginFactory();
// Called by the host after loading and before unloading the module; they
// may nest, and only the outermost pair does InitDll's and ExitDll's work.
AXEBENCH_EXPORT bool ModuleEntry(void* sharedLibraryHandle);
AXEBENCH_EXPORT bool ModuleExit();
// Module set-up: finds the bundle's resources folder for the editor's
// pictures (PlugModuleHandle).
AXEBENCH_EXPORT bool InitDll();
AXEBENCH_EXPORT bool ExitDll();

// The factory's create function: a new plug-in as its IAudioProcessor, or
// null when it could not be made.
Steinberg::FUnknown* createInstance(void* context);

// The Resources folder of the bundle holding the module at modulePath
// (NAME.vst3/Contents/<arch>-linux/NAME.so); empty when the module does not
// sit in a bundle.
std::string BundleResourcesFolder(const std::string& modulePath);
