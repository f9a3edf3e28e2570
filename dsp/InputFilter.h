#pragma once

#include <cstdint>

// The filter between the high-gain stage and the pre-amplifier stages. It
// voices the amplifier from the Gain control: the higher the Gain, the more
// low end reaches the following stages.
class InputFilter {
 public:
  virtual ~InputFilter() = default;

  // x is the normalised Gain, 0 .. 1.
  virtual void SetGain(double x) = 0;
  virtual void ProcessSample(double* sample) = 0;
  // The same as ProcessSample on each of `count` consecutive samples, in one
  // call: the amplifier runs the filter a slice of its block at a time.
  virtual void ProcessBlock(double* samples, int count) = 0;
  // The state the filter settles to on silence.
  virtual void Rest() = 0;

  double mFreq = 8.0;
  double mGain = 1.0;
  // Written by the owner, not by the filter, before the first SetGain.
  std::int32_t mSampleRate = 44100;

 protected:
  InputFilter(double freq, double gain) : mFreq(freq), mGain(gain) {}
};
