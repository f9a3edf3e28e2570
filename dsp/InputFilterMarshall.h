#pragma once

#include "dsp/InputFilter.h"
#include "platform/filters/BiquadLowShelf.h"

// A low shelf that cuts the bass by 63 dB above 15 kHz at Gain 0 and by
// 3.25 dB below 900 Hz at full Gain; mGain holds the shelf gain in dB.
class InputFilterMarshall final : public InputFilter {
 public:
  InputFilterMarshall() : InputFilter(8.0, 1.0) {}

  void SetGain(double x) override;
  void ProcessSample(double* sample) override;
  void ProcessBlock(double* samples, int count) override;
  void Rest() override;

  Dsp::BiquadLowShelf mShelf;
};
