/*
 * Scales samples by the squared Gain, with nothing to filter or rest.
 */
#include "dsp/InputFilterFender.h"

// x = 0.5 gives a gain of 0.25.
void InputFilterFender::SetGain(double x) { mGain = x * x; }

void InputFilterFender::ProcessSample(double* sample) { *sample *= mGain; }

void InputFilterFender::ProcessBlock(double* samples, int count) {
  for (int i = 0; i < count; ++i) {
    samples[i] *= mGain;
  }
}

// A plain gain keeps nothing.
void InputFilterFender::Rest() {}
