#pragma once

#include "platform/vst3/Types.h"

// What the plug-in under test shows hosts: its 23 parameters under their
// indices, then the wrapper's bypass and program selector, and 13 presets.
constexpr int kPlugParams = 23;
constexpr int kPresets = 13;
constexpr Steinberg::Vst::ParamID kBypassId = 0x62706173;  // 'bpas'
constexpr Steinberg::Vst::ParamID kPresetId = 0x70727374;  // 'prst'
constexpr int kStateBytes = 188;

// Indices used by the tests.
constexpr Steinberg::Vst::ParamID kInputId = 0;
constexpr Steinberg::Vst::ParamID kAmpSimulationId = 1;
constexpr Steinberg::Vst::ParamID kGainId = 2;
constexpr Steinberg::Vst::ParamID kMasterVolumeId = 11;
constexpr Steinberg::Vst::ParamID kPowerAmpTubeTypeId = 12;
constexpr Steinberg::Vst::ParamID kCabinetEmulationId = 13;
constexpr Steinberg::Vst::ParamID kMicEmulationId = 16;
