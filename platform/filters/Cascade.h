#pragma once

#include <complex>

#include "platform/filters/BiquadSection.h"

namespace Dsp {

// A one-channel chain of up to kMaxSections biquads (filters up to order 8).
// Every filter of the kit is a Cascade whose design fills the sections.
class Cascade {
 public:
  static constexpr int kMaxSections = 4;

  // Filters `frames` samples in place. `skip` is the number of samples to step
  // over between two consecutive frames (0 for a contiguous mono block).
  void Process(int frames, double* samples, int skip = 0);

  // Clears the state of every section; the design stays.
  void Reset();

  int NumSections() const { return mNumSections; }
  const BiquadSection& Section(int index) const { return mSections[index]; }

  // Complex response at a normalised frequency (Hz / rate), for analysis.
  std::complex<double> Response(double normalisedFrequency) const;

 protected:
  // Sets the number of sections in use; sections beyond it keep nothing.
  void SetNumSections(int count);
  BiquadSection& MutableSection(int index) { return mSections[index]; }

 private:
  BiquadSection mSections[kMaxSections];
  int mNumSections = 0;
};

}  // namespace Dsp
