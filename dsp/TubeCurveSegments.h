#pragma once

#include <cstddef>

#include "dsp/TubeCurve.h"

// One tube curve in the form the amplifier's block kernels read: for every
// sample point i the middle of the segment to the next point and the step
// across it, in double precision. The kernels round the lookup position to
// the nearest segment middle and interpolate as middle + offset * step, with
// the offset in -0.5 .. 0.5: a single multiply-add, no conversion from float
// on their loop-carried path, and the same line as
// start * (1 - frac) + next * frac within rounding.
//
// Entries below and above the samples make LookupTubeCurve's edges a matter of
// clamping the position, with no test and no branch:
// - i = -1 extends the first segment one step down, as LookupTubeCurve does
//   for positions in (-1, 0);
// - i = -2, where a position of -1 or below rounds to, holds the first sample;
// - i = count - 1, where a position at the last point or beyond rounds to,
//   holds the last sample (as do the entries after it).
// A step lies kStepsOffset doubles after its middle, so that one base address
// serves both.
struct TubeCurveSegments {
  static constexpr int kFirst = -2;
  static constexpr int kEntries = kTubeCurveSamples - kFirst;
  static constexpr std::ptrdiff_t kStepsOffset = kEntries;

  // The segments of kTubeCurves[curveIndex]. The tables (24 curves x 2 x 2003
  // doubles) are static and filled once, on the first For; TubeAmp's
  // constructor asks for them so that the audio path never does.
  static const TubeCurveSegments& For(int curveIndex);

  // Entry i's middle; the step is kStepsOffset doubles on.
  const double* Middle(int i) const { return &middle[i - kFirst]; }

  double middle[kEntries];
  double step[kEntries];
};
