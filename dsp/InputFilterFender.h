#pragma once

#include "dsp/InputFilter.h"

// No filter at all: a plain gain of Gain squared, so Gain 0 is silence.
class InputFilterFender final : public InputFilter {
 public:
  // The frequency is never used.
  InputFilterFender() : InputFilter(8.0, 1.0) {}

  void SetGain(double x) override;
  void ProcessSample(double* sample) override;
  void ProcessBlock(double* samples, int count) override;
  void Rest() override;
};
