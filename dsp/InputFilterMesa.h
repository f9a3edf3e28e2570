#pragma once

#include "dsp/InputFilter.h"
#include "platform/filters/BiquadLowShelf.h"

// A low shelf that cuts the bass by 60 dB below 5 kHz at Gain 0 and opens to
// a flat response at full Gain; mGain holds the shelf gain in dB.
class InputFilterMesa final : public InputFilter {
 public:
  InputFilterMesa() : InputFilter(8.0, 1.0) {}

  void SetGain(double x) override;
  void ProcessSample(double* sample) override;
  void ProcessBlock(double* samples, int count) override;
  void Rest() override;

  Dsp::BiquadLowShelf mShelf;
};
