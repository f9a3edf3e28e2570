/*
 * Slides a one-pole high-pass with Gain and runs it per sample or per block.
 */
#include "dsp/InputFilterAxebench.h"

void InputFilterAxebench::SetGain(double x) {
  mGain = x;
  // At x = 0.5 this gives 0.25 × 39400 + 600 = 10450 Hz.
  mFreq = (1.0 - x) * (1.0 - x) * 39400.0 + 600.0;
  mFilter.SetupHighPass(mFreq, mSampleRate);
}

void InputFilterAxebench::ProcessSample(double* sample) {
  *sample = mFilter.ProcessSample(*sample + kAntiDenormal);
}

void InputFilterAxebench::ProcessBlock(double* samples, int count) {
  // Works on a local copy and stores the state back once.
  OnePoleFilter filter = mFilter;
  for (int i = 0; i < count; ++i) {
    samples[i] = filter.ProcessSample(samples[i] + kAntiDenormal);
  }
  mFilter = filter;
}

void InputFilterAxebench::Rest() { mFilter.RestHighPassOnSilence(); }
