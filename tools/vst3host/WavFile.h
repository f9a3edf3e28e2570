#pragma once

#include <string>

#include "tools/vst3host/AudioData.h"

namespace vst3host {

// Sound files through libsndfile.
class WavFile {
 public:
  // Any format libsndfile reads; throws HostError when it cannot.
  static AudioData Read(const std::string& path);
  // A WAV file of 32-bit floats; throws HostError when it cannot.
  static void Write(const std::string& path, const AudioData& audio);
};

}  // namespace vst3host
