/*
 * Tests FastSinCos and FastSqrt against the standard functions. It checks pinned values at telling
 * points and a sweep bounding the sine and cosine error over one turn. It also checks that range
 * reduction subtracts one turn only, and that the square root errs on the high side only, within a
 * fixed ratio.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/filters/FastMath.h"

namespace {

using Dsp::kPi;

struct SinCosCase {
  double x;
  double sine;
  double cosine;
  double tolerance;
};

TEST(FastSinCosTest, TellingValues) {
  const SinCosCase cases[] = {
      {0.0, 0.0, 0.9999999896, 1e-10},
      {kPi / 2.0, 0.9999999896, -1.482e-8, 1e-10},
      // 130 Hz at 44.1 kHz: the sine comes out 1.2 % low (true 0.0185208).
      {2.0 * kPi * 130.0 / 44100.0, 0.0182926, 0.9998297, 1e-7},
  };
  for (const SinCosCase& c : cases) {
    double sine;
    double cosine;
    Dsp::FastSinCos(c.x, &sine, &cosine);
    EXPECT_NEAR(sine, c.sine, c.tolerance) << "x = " << c.x;
    EXPECT_NEAR(cosine, c.cosine, c.tolerance) << "x = " << c.x;
  }
}

TEST(FastSinCosTest, StaysWithinItsErrorBoundOverOneTurn) {
  double worst = 0.0;
  for (int i = 0; i <= 20000; ++i) {
    const double x = -kPi + 2.0 * kPi * i / 20000.0;
    double sine;
    double cosine;
    Dsp::FastSinCos(x, &sine, &cosine);
    worst = std::max({worst, std::abs(sine - std::sin(x)), std::abs(cosine - std::cos(x))});
  }
  // Both bounds are asserted, so any change to the approximation's accuracy, better or worse,
  // shows up.
  EXPECT_LT(worst, 0.0011);
  EXPECT_GT(worst, 0.0010);
}

TEST(FastSinCosTest, BringsTheAngleIntoRangeByOneTurnOnly) {
  double sine;
  double cosine;
  double wrappedSine;
  double wrappedCosine;
  // At 7, above π, one turn is subtracted, so the result is bit-identical to the call at 7 - 2π.
  Dsp::FastSinCos(7.0, &sine, &cosine);
  Dsp::FastSinCos(7.0 - 2.0 * kPi, &wrappedSine, &wrappedCosine);
  EXPECT_EQ(sine, wrappedSine);
  EXPECT_EQ(cosine, wrappedCosine);

  // At 3π + 1 one subtraction still leaves the angle out of range, so the result is far from the
  // true sine.
  Dsp::FastSinCos(3.0 * kPi + 1.0, &sine, &cosine);
  EXPECT_GT(std::abs(sine - std::sin(3.0 * kPi + 1.0)), 0.1);
}

TEST(FastSqrtTest, TellingValues) {
  // Exact at powers of four; in between, 2 gives 1.5 and 0.5 gives 0.75.
  const double cases[][2] = {{1.0, 1.0},  {4.0, 2.0},  {2.0, 1.5},
                             {0.5, 0.75}, {16.0, 4.0}, {0.25, 0.5}};
  for (const auto& c : cases) {
    EXPECT_EQ(Dsp::FastSqrt(c[0]), c[1]) << "x = " << c[0];
  }
}

TEST(FastSqrtTest, NeverLowAndAtMostSixPercentHigh) {
  for (double x = 1e-6; x < 1e6; x *= 1.01) {
    const double ratio = Dsp::FastSqrt(x) / std::sqrt(x);
    ASSERT_GE(ratio, 1.0) << "x = " << x;
    // At x = 2 the ratio is 1.5 / 1.41421, about 1.0607, the largest allowed.
    ASSERT_LE(ratio, 1.0607) << "x = " << x;
  }
}

}  // namespace
