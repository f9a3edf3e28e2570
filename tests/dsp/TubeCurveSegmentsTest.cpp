#include <gtest/gtest.h>

#include <cstdint>

#include "dsp/TubeCurveSegments.h"

namespace {

// Every segment starts on its sample and steps exactly onto the next one, so
// interpolating a segment at frac 0 and 1 gives the curve's own samples; the
// last point holds.
TEST(TubeCurveSegmentsTest, SegmentsReproduceTheCurveSamples) {
  for (int c = 0; c < kTubeCurveCount; ++c) {
    SCOPED_TRACE(c);
    const TubeCurve& curve = *kTubeCurves[c];
    const TubeCurveSegment* segments = TubeCurveSegments::For(c);
    const int last = curve.count - 1;
    for (int i = 0; i < last; ++i) {
      ASSERT_EQ(segments[i].start, curve.samples[i]) << i;
      ASSERT_EQ(segments[i].start + segments[i].step, curve.samples[i + 1]) << i;
    }
    EXPECT_EQ(segments[last].start, curve.samples[last]);
    EXPECT_EQ(segments[last].step, 0.0);
  }
}

TEST(TubeCurveSegmentsTest, SegmentsAreAlignedForSixteenByteLoads) {
  for (int c = 0; c < kTubeCurveCount; ++c) {
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(TubeCurveSegments::For(c)) % 16, 0u) << c;
  }
}

}  // namespace
