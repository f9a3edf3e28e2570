#pragma once

#include "dsp/TubeCurve.h"

// The tube curves in the form the amplifier's block kernels read: for every
// sample point the sample and the step to the next one, both in double
// precision and side by side, so that one 16-byte load fetches a whole
// segment. Interpolating as start + frac * step is a multiply-add shorter than
// start * (1 - frac) + next * frac and needs no conversion from float on the
// kernels' loop-carried path; the two agree within rounding.
//
// The tables (24 x 2001 x 16 bytes) are static and filled once, on the first
// For; TubeAmp's constructor asks for them so that the audio path never does.
struct TubeCurveSegment {
  double start;
  double step;  // next sample - this sample; 0 at the last point
};

class TubeCurveSegments {
 public:
  // The segments of kTubeCurves[curveIndex], indexed like its samples.
  static const TubeCurveSegment* For(int curveIndex);
};
