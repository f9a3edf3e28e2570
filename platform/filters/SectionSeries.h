#pragma once

#include "platform/filters/BiquadSection.h"

namespace Dsp {

// Biquad sections in series over a block, all sections at once: the same
// output and final states as running section 0 over the whole block, then
// section 1, and so on, to the bit.
//
// A section's recursion cannot be split over time, but the sections can run
// side by side, one vector lane each, if they are skewed: in step n, section
// k takes the sample section k - 1 finished a step earlier. One step is then
// one vector update of every section followed by a shift of the outputs one
// lane up, and the time a step has to wait for the one before it is that of
// a single section rather than that of the whole series. The pipeline fills
// at the start of every block and drains at its end, so where a stream is
// cut into blocks changes nothing.
class SectionSeries {
 public:
  // Most sections that run side by side; longer series go this many at a
  // time.
  static constexpr int kMaxSections = 12;

  // Filters `frames` contiguous samples in place through `count` sections.
  static void Process(BiquadSection* sections, int count, int frames, double* samples);

  // Process for up to kMaxSections sections that also puts the signal
  // between sections tapAfter - 1 and tapAfter (1 .. count - 1) into `tap`,
  // for a branch that leaves the series there.
  static void ProcessTapped(BiquadSection* sections, int count, int frames, double* samples,
                            int tapAfter, double* tap);
};

}  // namespace Dsp
