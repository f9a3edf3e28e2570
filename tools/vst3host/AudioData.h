#pragma once

#include <vector>

namespace vst3host {

// A stretch of audio, one vector of samples per channel.
struct AudioData {
  double sampleRate = 44100.0;
  std::vector<std::vector<double>> channels;

  int Channels() const { return static_cast<int>(channels.size()); }
  long Frames() const { return channels.empty() ? 0 : static_cast<long>(channels[0].size()); }
};

}  // namespace vst3host
