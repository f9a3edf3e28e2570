#pragma once

#include "platform/vst3/IAudioProcessor.h"

namespace vst3host {

// What a plug-in is set up for before it is activated.
struct ProcessConfig {
  double sampleRate = 44100.0;
  int maxBlockSize = 512;
  // Of both the main input and the main output bus: 1 or 2.
  int channels = 2;
  bool doublePrecision = false;
  Steinberg::int32 processMode = Steinberg::Vst::kRealtime;

  Steinberg::int32 SymbolicSampleSize() const {
    return doublePrecision ? Steinberg::Vst::kSample64 : Steinberg::Vst::kSample32;
  }
};

}  // namespace vst3host
