#pragma once

#include <cstdint>

#include "platform/aax/AAX.h"

// What the AAX description adds to the plug-in's identity.

constexpr const char* kAAXEffectID = "com.Brivox.aax.BrivoxAxebench";
constexpr std::uint32_t kAAXCategory = 0;

// The identifiers of the components, by the number of the channel pair
// among those that read (0 for the first): one entry per pair of the
// plug-in's channel layouts, which therefore hold at most this many pairs.
constexpr int kNumAAXComponents = 2;
constexpr std::uint32_t EffectTypeIds[kNumAAXComponents] = {AAX_FourCharCode("EFN1"),
                                                            AAX_FourCharCode("EFN2")};
constexpr std::uint32_t SecondEffectTypeIds[kNumAAXComponents] = {AAX_FourCharCode("EFA1"),
                                                                  AAX_FourCharCode("EFA2")};
