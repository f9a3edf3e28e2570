#pragma once

#include <vector>

#include "tools/phrase/Biquad.h"

// What lies between the strings and the output jack of a solid-body
// guitar: the pickup's resonant low-pass, and a few weak body and neck
// modes in parallel with the direct sound.
class BodyFilter {
 public:
  explicit BodyFilter(double sampleRate);

  double Process(double x);

 private:
  struct Mode {
    Biquad filter;
    double gain;
  };

  Biquad mPickup;
  std::vector<Mode> mModes;
};
