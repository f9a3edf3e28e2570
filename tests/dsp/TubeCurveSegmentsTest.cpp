#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "dsp/TubeCurveSegments.h"
#include "dsp/TubeStageLanes.h"

namespace {

double MiddleOf(const TubeCurveSegments& segments, int i) { return *segments.Middle(i); }
double StepOf(const TubeCurveSegments& segments, int i) {
  return segments.Middle(i)[TubeCurveSegments::kStepsOffset];
}

// Half a step either side of every segment's middle lands exactly on its two
// samples, so interpolating at offsets -0.5 and 0.5 gives the curve's own
// samples; the entries around them carry the curve's edges.
TEST(TubeCurveSegmentsTest, SegmentsReproduceTheCurveAndItsEdges) {
  for (int c = 0; c < kTubeCurveCount; ++c) {
    SCOPED_TRACE(c);
    const TubeCurve& curve = *kTubeCurves[c];
    const TubeCurveSegments& segments = TubeCurveSegments::For(c);
    const int last = curve.count - 1;
    for (int i = 0; i < last; ++i) {
      ASSERT_EQ(MiddleOf(segments, i) - 0.5 * StepOf(segments, i), curve.samples[i]) << i;
      ASSERT_EQ(MiddleOf(segments, i) + 0.5 * StepOf(segments, i), curve.samples[i + 1]) << i;
    }
    EXPECT_EQ(MiddleOf(segments, last), curve.samples[last]);
    EXPECT_EQ(StepOf(segments, last), 0.0);
    EXPECT_EQ(MiddleOf(segments, -2), curve.samples[0]);
    EXPECT_EQ(StepOf(segments, -2), 0.0);
    // Offset 0.5 from entry -1 is the first sample, and the line runs on
    // with the first segment's slope.
    EXPECT_EQ(MiddleOf(segments, -1) + 0.5 * StepOf(segments, -1), curve.samples[0]);
    EXPECT_EQ(StepOf(segments, -1), StepOf(segments, 0));
  }
}

// The block kernels' lookup against the plain one, over the curve, its edges
// and what lies beyond them.
TEST(TubeCurveSegmentsTest, BlockLookupAgreesWithThePlainLookup) {
  const double inf = std::numeric_limits<double>::infinity();
  for (int c : {0, 5, 13, 23}) {
    SCOPED_TRACE(c);
    const TubeCurve& curve = *kTubeCurves[c];
    const double last = curve.count - 1;
    for (double position : {-inf, -1e300, -3.0, -1.0, -0.999, -0.5, -0.25, 0.0, 0.25, 0.5, 1.0,
                            717.3, 1000.5, last - 1.0, last - 0.5, last - 1e-9, last, last + 0.3,
                            1e300, inf}) {
      SCOPED_TRACE(position);
      EXPECT_NEAR(TubeStageLanes<double>::Lookup(c, position),
                  LookupTubeCurveAt(curve, position), 1e-9);
    }
    EXPECT_EQ(TubeStageLanes<double>::Lookup(c, std::nan("")), curve.samples[0]);
  }
}

}  // namespace
