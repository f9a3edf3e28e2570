#include "dsp/TubeCurveSegments.h"

namespace {

struct AllSegments {
  alignas(64) TubeCurveSegment segments[kTubeCurveCount][kTubeCurveSamples];

  AllSegments() {
    for (int c = 0; c < kTubeCurveCount; ++c) {
      const TubeCurve& curve = *kTubeCurves[c];
      const int last = curve.count - 1;
      for (int i = 0; i < kTubeCurveSamples; ++i) {
        const double start = i <= last ? curve.samples[i] : curve.samples[last];
        // The difference of two floats is exact in double.
        const double step = i < last ? curve.samples[i + 1] - static_cast<double>(curve.samples[i])
                                     : 0.0;
        segments[c][i] = {start, step};
      }
    }
  }
};

}  // namespace

const TubeCurveSegment* TubeCurveSegments::For(int curveIndex) {
  // Static storage, not the heap, built once under the guard of a local
  // static's initialisation.
  static const AllSegments all;
  return all.segments[curveIndex];
}
