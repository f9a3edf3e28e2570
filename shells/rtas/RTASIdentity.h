#pragma once

#include <cstdint>

#include "platform/rtas/RTAS.h"

// What the RTAS group adds to the plug-in's identity.

// The group's product identifier: the number one, beside the manufacturer
// code; not the plug-in's code or version.
constexpr std::int32_t kRTASProductID = 1;
constexpr std::int32_t kRTASGroupOption = 14;
constexpr std::int32_t kRTASTypeValue = 8192;
constexpr std::int32_t kRTASOptionValue = 6;
constexpr std::int32_t kRTASTypeOptions[] = {8, 48, 55};
constexpr const char* kRTASViewName = "IPlugDigiView";

// The effect types' identifiers, by the number of the channel pair among
// those that read (0 for the first): one entry per pair of the plug-in's
// channel layouts, which therefore hold at most this many pairs.
constexpr int kNumRTASEffectTypes = 2;
constexpr OSType EffectTypeIds[kNumRTASEffectTypes] = {RTASFourCharCode("EFN1"),
                                                       RTASFourCharCode("EFN2")};
