#pragma once

// The parameter indices. The order is fixed: saved states, factory preset
// blobs and program files hold the values in it.
enum EParams {
  kInput = 0,
  kAmpSimulation,
  kGain,
  kHighGainStage,
  kHighGainTubeType,
  kPreAmpTubeType,
  kToneStackType,
  kLow,
  kMid,
  kHigh,
  kPresence,
  kMasterVolume,
  kPowerAmpTubeType,
  kCabinetEmulation,
  kSpeakerModel,
  kCabinetType,
  kMicEmulation,
  kMicrophoneType,
  kMicDistance,
  kMicAngle,
  kOutput,
  kHighQuality,
  kInputFilterType,
  kNumParams
};
