#pragma once

#include <cstdint>

#include "tools/vst3host/ProcessBuffers.h"

// Test inputs, the same on every run. Each channel gets its own variant
// (noise of its own, the square a little shifted), so that a plug-in that
// mixes up channels shows it.
enum class Signal { kNoise, kSilence, kDc, kSquare };

const char* SignalName(Signal signal);

class TestSignal {
 public:
  explicit TestSignal(Signal signal, std::uint64_t seed = 1);

  // Fills frames frames of every input channel, continuing where the last
  // call stopped.
  void Fill(vst3host::ProcessBuffers& buffers, int frames);
  double Sample(int channel);

 private:
  Signal mSignal;
  std::uint64_t mState;
  long mFrame = 0;
};
