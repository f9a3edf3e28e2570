#pragma once

#include "platform/vst3/IPluginFactory.h"
#include "platform/vst3/Uid.h"
#include "plugin/PlugIdentity.h"

// What the VST3 factory tells hosts about the maker and the one class.

// The class id's four words. Its last two are the manufacturer and plug-in
// codes, so bytes 8 to 15 read "BrVxAxBn"; the first two were chosen once and
// never change, or hosts would lose every saved project's instances.
constexpr Steinberg::Uid kPlugClassId{0xF2AEE70D, 0x00DE4F4E,
                                      static_cast<Steinberg::uint32>(ManufacturerCode),
                                      static_cast<Steinberg::uint32>(PlugInCode)};

// Placeholders under a reserved top-level domain: the maker publishes no
// address of its own.
constexpr const char* kMakerURL = "https://brivox.invalid";
constexpr const char* kMakerEmail = "info@brivox.invalid";
constexpr const char* kPlugSubCategories = "Fx";
// The interface version the plug-in declares itself built for.
constexpr const char* kPlugSdkVersion = "VST 3.5.2";

Steinberg::PFactoryInfo MakeFactoryInfo();
Steinberg::PClassInfo2 MakeClassInfo();
