#include "dsp/TubeCurveSegments.h"

namespace {

struct AllSegments {
  alignas(64) TubeCurveSegments curves[kTubeCurveCount];

  AllSegments() {
    for (int c = 0; c < kTubeCurveCount; ++c) {
      Fill(*kTubeCurves[c], curves[c]);
    }
  }

  // The sums and differences of neighbouring floats are exact in double,
  // and so are their halves and the extension's 1.5 x first - 0.5 x second.
  static void Fill(const TubeCurve& curve, TubeCurveSegments& segments) {
    const int last = curve.count - 1;
    auto set = [&segments](int i, double middle, double step) {
      segments.middle[i - TubeCurveSegments::kFirst] = middle;
      segments.step[i - TubeCurveSegments::kFirst] = step;
    };
    const double first = curve.samples[0];
    const double firstStep = last > 0 ? curve.samples[1] - static_cast<double>(first) : 0.0;
    set(-2, first, 0.0);
    set(-1, first - 0.5 * firstStep, firstStep);
    for (int i = 0; i < kTubeCurveSamples; ++i) {
      const double start = i <= last ? curve.samples[i] : curve.samples[last];
      const double next = i < last ? curve.samples[i + 1] : start;
      set(i, 0.5 * (start + next), next - start);
    }
  }
};

}  // namespace

const TubeCurveSegments& TubeCurveSegments::For(int curveIndex) {
  // Static storage, not the heap, built once under the guard of a local
  // static's initialisation.
  static const AllSegments all;
  return all.curves[curveIndex];
}
