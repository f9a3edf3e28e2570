#pragma once

#include "dsp/InputFilter.h"
#include "dsp/OnePoleFilter.h"

// The product's own voicing: a first-order high-pass that slides from 40 kHz
// at Gain 0 down to 600 Hz at full Gain.
class InputFilterAxebench final : public InputFilter {
 public:
  InputFilterAxebench() : InputFilter(10.0, 1.0) {}

  void SetGain(double x) override;
  void ProcessSample(double* sample) override;
  void ProcessBlock(double* samples, int count) override;
  void Rest() override;

  OnePoleFilter mFilter;
};
