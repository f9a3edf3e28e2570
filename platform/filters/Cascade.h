#pragma once

#include <complex>

#include "platform/filters/BiquadSection.h"
#include "platform/filters/PoleZeroLayout.h"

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

  // Maps an analogue prototype (corner at 1 rad/s) through the bilinear
  // transform, pre-warped so the corner lands exactly on normalisedCorner,
  // and scales the result to referenceGain at referenceFrequency (normalised;
  // 0 or 0.5, where the response of a real filter is real). The sections keep
  // their state.
  void SetAnalogDesign(const PoleZeroLayout& prototype, double normalisedCorner,
                       double referenceFrequency, double referenceGain);

 private:
  BiquadSection mSections[kMaxSections];
  int mNumSections = 0;
};

}  // namespace Dsp
