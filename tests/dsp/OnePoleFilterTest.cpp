/*
 * Checks how OnePoleFilter builds its low-pass and high-pass coefficients. Both use one pole
 * radius taken from a single-precision ratio of cutoff to rate. Running a setup again changes only
 * the coefficients and keeps the stored history x1 and y1.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "dsp/OnePoleFilter.h"

namespace {

OnePoleFilter LowPass(double cutoffHz, double rate) {
  OnePoleFilter filter;
  filter.SetupLowPass(cutoffHz, rate);
  return filter;
}

OnePoleFilter HighPass(double cutoffHz, double rate) {
  OnePoleFilter filter;
  filter.SetupHighPass(cutoffHz, rate);
  return filter;
}

TEST(OnePoleFilterTest, PoleRadiusUsesTheSinglePrecisionRatio) {
  // The ratio is divided in float and then widened, so EXPECT_EQ passes only if the setup rounds
  // at exactly the same point.
  const double ratio = static_cast<double>(86.0f / 44100.0f);
  const double r = std::exp(-2.0 * 3.141592653589793 * ratio);
  const OnePoleFilter low = LowPass(86.0, 44100.0);
  EXPECT_EQ(low.a1, r);
  EXPECT_EQ(low.b0, 1.0 - r);
  EXPECT_EQ(low.b1, 0.0);
  const OnePoleFilter high = HighPass(86.0, 44100.0);
  EXPECT_EQ(high.a1, r);
  // b1 equals -b0, so b0 + b1 = 0 and the high-pass has zero gain at DC.
  EXPECT_EQ(high.b0, (1.0 + r) / 2.0);
  EXPECT_EQ(high.b1, -(1.0 + r) / 2.0);
}

TEST(OnePoleFilterTest, SetUpKeepsTheState) {
  OnePoleFilter filter = LowPass(1000.0, 44100.0);
  filter.ProcessSample(1.0);
  const double x1 = filter.x1, y1 = filter.y1;
  filter.SetupHighPass(30.0, 44100.0);
  EXPECT_EQ(filter.x1, x1);
  EXPECT_EQ(filter.y1, y1);
}

}  // namespace
