/*
 * Checks the Chebyshev type II low-pass against its closed-form magnitude. Every test loops over
 * the table of order, stop-band edge and attenuation, calls Setup with it, then samples the
 * response through GainDb. The tests check unity gain at DC and exactly the attenuation at the
 * edge, stop-band peaks that reach the attenuation but never pass it, and agreement with the
 * inverse Chebyshev formula on the tangent-warped axis. They also check the roll-off points of the
 * factor-8 resampling design, and finite coefficients when the edge sits on Nyquist.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "platform/filters/ChebyIILowPass.h"
#include "platform/filters/FastMath.h"
#include "tests/platform/filters/GainDb.h"

namespace {

using Dsp::kPi;

struct ChebyCase {
  int order;
  double edge;  // normalised stop-band edge
  double stopBandDb;
};

// The resampling filters: order 6, 9 dB, edge at 0.5 / factor.
const ChebyCase kCases[] = {{6, 0.5 / 8, 9.0}, {6, 0.5 / 2, 9.0}, {6, 0.5 / 44, 9.0},
                            {5, 0.2, 40.0},    {1, 0.1, 20.0},    {8, 0.3, 60.0}};

// Trigonometric form inside [-1, 1], hyperbolic form outside; callers here pass only positive
// arguments.
double ChebyshevPolynomial(int n, double x) {
  return std::abs(x) >= 1.0 ? std::cosh(n * std::acosh(std::abs(x))) : std::cos(n * std::acos(x));
}

// Inverse Chebyshev magnitude on the bilinear axis.
double ExpectedDb(const ChebyCase& c, double f) {
  // At f equal to the edge, w is 1, so T_n(1) is 1 and the expected gain is -10·log10(1 +
  // 1/epsilon2), which is exactly -stopBandDb.
  const double w = std::tan(kPi * f) / std::tan(kPi * c.edge);
  // For 9 dB this gives 1 / (7.943 - 1), about 0.144.
  const double epsilon2 = 1.0 / (std::pow(10.0, c.stopBandDb / 10.0) - 1.0);
  const double t = ChebyshevPolynomial(c.order, 1.0 / w);
  return -10.0 * std::log10(1.0 + 1.0 / (epsilon2 * t * t));
}

TEST(ChebyIILowPassTest, StopBandStartsAtTheEdgeAndItsPeaksReachTheAttenuation) {
  for (const ChebyCase& c : kCases) {
    Dsp::ChebyIILowPass filter;
    filter.Setup(c.order, 1.0, c.edge, c.stopBandDb);
    EXPECT_NEAR(filter.Response(0.0).real(), 1.0, 1e-9) << "order " << c.order;
    EXPECT_NEAR(GainDb(filter, c.edge), -c.stopBandDb, 1e-6) << "order " << c.order;
    double highestPeak = -1000.0;
    const int steps = 20000;
    for (int i = 1; i < steps; ++i) {
      // The sweep runs strictly between the edge and Nyquist, 19999 points.
      const double f = c.edge + (0.5 - c.edge) * i / steps;
      highestPeak = std::max(highestPeak, GainDb(filter, f));
    }
    EXPECT_LE(highestPeak, -c.stopBandDb + 1e-6) << "order " << c.order;
    // At order 1 the gain only falls past the edge, so there is no ripple peak to meet the
    // attenuation; only the bound above applies.
    if (c.order > 1) {
      EXPECT_NEAR(highestPeak, -c.stopBandDb, 0.01) << "order " << c.order;
    }
  }
}

TEST(ChebyIILowPassTest, FollowsTheInverseChebyshevMagnitude) {
  for (const ChebyCase& c : kCases) {
    Dsp::ChebyIILowPass filter;
    filter.Setup(c.order, 1.0, c.edge, c.stopBandDb);
    for (double ratio : {0.05, 0.3, 0.7, 0.95, 1.05, 1.5, 3.0}) {
      // The value is clamped below 0.5 because tan(π f) blows up at Nyquist.
      const double f = std::min(c.edge * ratio, 0.499);
      EXPECT_NEAR(GainDb(filter, f), ExpectedDb(c, f), 1e-5) << "order " << c.order << " at " << f;
    }
  }
}

// One pass of the oversampling filter at 44.1 kHz, factor 8: where the pass
// band has fallen by 0.1, 1, 3 and 9 dB.
TEST(ChebyIILowPassTest, ResamplingFilterAtFactorEight) {
  Dsp::ChebyIILowPass filter;
  // The edge is 0.0625, which is 22050 Hz at the 352800 Hz working rate.
  filter.Setup(6, 1.0, 44100 * 0.5 / (44100 * 8), 9.0);
  const double workingRate = 352800.0;
  const double cases[][2] = {{-0.1, 18800.0}, {-1.0, 20500.0}, {-3.0, 21300.0}, {-9.0, 22050.0}};
  for (const auto& c : cases) {
    double hz = 10000.0;
    // Steps up 1 Hz at a time from 10 kHz until the gain first reaches the threshold; the 9 dB
    // point lands on the edge.
    while (GainDb(filter, hz / workingRate) > c[0]) {
      hz += 1.0;
    }
    EXPECT_NEAR(hz, c[1], 50.0) << c[0] << " dB";
  }
}

// At factor 1 the edge sits on Nyquist; the design is never run but must stay finite.
TEST(ChebyIILowPassTest, EdgeAtNyquistGivesFiniteCoefficients) {
  Dsp::ChebyIILowPass filter;
  filter.Setup(6, 1.0, 0.5, 9.0);
  for (int s = 0; s < filter.NumSections(); ++s) {
    const Dsp::BiquadSection& section = filter.Section(s);
    for (double value : {section.b0, section.b1, section.b2, section.c1, section.c2}) {
      EXPECT_TRUE(std::isfinite(value));
    }
  }
}

}  // namespace
