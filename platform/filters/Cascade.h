#pragma once

#include <complex>

#include "platform/filters/BiquadSection.h"
#include "platform/filters/FrameForm.h"
#include "platform/filters/PoleZeroLayout.h"

namespace Dsp {

// A one-channel chain of up to kMaxSections biquads (filters up to order 8).
// Every filter of the kit is a Cascade whose design fills the sections.
class Cascade {
 public:
  static constexpr int kMaxSections = 4;
  // Most sections ProcessInSeries takes in one go.
  static constexpr int kMaxSeriesSections = 12;

  // Filters `frames` samples in place. `skip` is the number of samples to step
  // over between two consecutive frames (0 for a contiguous mono block).
  void Process(int frames, double* samples, int skip = 0);

  // Zero-order hold and filter in one pass: each of the `frames` samples of
  // `in` enters the filter `factor` times in a row; the frames * factor
  // outputs go to `out`. The same output as holding into `out` and calling
  // Process: to the bit where FrameForm does not cover the cascade and the
  // factor, within rounding where it does (three sections, factors 2 to 8).
  // Either way the output does not depend on how a stream is cut into
  // blocks. Before a design, `out` gets the held samples.
  void ProcessHeld(int frames, int factor, const double* in, double* out);

  // Filter and decimate in one pass: all `count` samples of `in` go through
  // the filter, and only the outputs at 0, factor, 2 factor, ... are formed,
  // into out[0], out[1], ... (count / factor of them; `in` stays as it is).
  // The same outputs as Process followed by picking every factor-th sample,
  // to the bit or within rounding as for ProcessHeld, and independent of
  // how a stream is cut into blocks of whole frames. `out` may be `in`.
  // Before a design, `out` gets the picked samples.
  void ProcessDecimated(int count, int factor, const double* in, double* out);

  // `count` filters one after the other over `frames` contiguous samples, in
  // place: the same output and states as each filter's Process over the
  // block in turn, to the bit, but with all their sections running side by
  // side (SectionSeries), so that their recursions overlap. Filters with more
  // than kMaxSeriesSections sections between them take the block one after
  // the other.
  static void ProcessInSeries(Cascade* const* filters, int count, int frames, double* samples);

  // ProcessInSeries that also copies the signal after filters[tapAfter - 1]
  // into `tap` (`frames` samples), for a branch that leaves the series there.
  static void ProcessInSeriesTapped(Cascade* const* filters, int count, int tapAfter, int frames,
                                    double* samples, double* tap);

  // Clears the state of every section; the design stays.
  void Reset();

  int NumSections() const { return mNumSections; }
  const BiquadSection& Section(int index) const { return mSections[index]; }
  // For code that runs a section's recursion itself and hands back where it
  // left the state.
  void SetSectionState(int index, double w1, double w2) {
    mSections[index].w1 = w1;
    mSections[index].w2 = w2;
  }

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
  static int SectionCount(Cascade* const* filters, int count);
  // The sections of `count` filters in order into `sections`, if they fit
  // in kMaxSeriesSections; the number of sections either way.
  static int GatherSections(Cascade* const* filters, int count, BiquadSection* sections);
  // The states of those sections back into the filters.
  static void ScatterStates(const BiquadSection* sections, Cascade* const* filters, int count);

  BiquadSection mSections[kMaxSections];
  int mNumSections = 0;
  FrameForm mFrameForm;
};

}  // namespace Dsp
