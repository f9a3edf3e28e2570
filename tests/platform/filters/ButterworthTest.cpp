/*
 * Checks Butterworth low-pass, high-pass, low-shelf and high-shelf designs against analogue
 * magnitude formulas. Frequencies are mapped onto the prototype axis by the pre-warped bilinear
 * transform. The tests also pin the exact gains at DC, the corner and Nyquist, require the
 * cabinet's high shelf to fall monotonically, and check that orders are clamped to the range 1 to
 * 8.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/filters/ButterHighPass.h"
#include "platform/filters/ButterHighShelf.h"
#include "platform/filters/ButterLowPass.h"
#include "platform/filters/ButterLowShelf.h"
#include "platform/filters/FastMath.h"
#include "tests/platform/filters/GainDb.h"

namespace {

using Dsp::kPi;

// Frequency on the prototype's axis that the pre-warped bilinear transform
// maps to normalised frequency f for a corner at fc.
double PrototypeFrequency(double f, double fc) { return std::tan(kPi * f) / std::tan(kPi * fc); }

// Converts a power ratio, not an amplitude, to dB.
double PowerDb(double power) { return 10.0 * std::log10(power); }

// Normalised probe frequencies, all below Nyquist at 0.5.
const double kProbes[] = {0.001, 0.01, 0.05, 0.1, 0.2, 0.3, 0.4, 0.45, 0.49};

struct PassCase {
  int order;
  double corner;  // normalised
};

// Orders from 1 to 8, with corners from very low up to near Nyquist.
const PassCase kPassCases[] = {{1, 0.1}, {2, 0.01}, {3, 0.25}, {4, 0.0045},
                               {5, 0.3}, {8, 0.05}, {8, 0.45}};

TEST(ButterworthTest, LowPassFollowsTheButterworthMagnitude) {
  for (const PassCase& c : kPassCases) {
    Dsp::ButterLowPass filter;
    // The rate is 48000 with the corner scaled to match, giving the same normalised corner as the
    // high-pass tests, which use a rate of 1.
    filter.Setup(c.order, 48000.0, c.corner * 48000.0);
    // At the corner the prototype frequency is 1, so the power is 1 / (1 + 1), or -3.0103 dB.
    EXPECT_NEAR(GainDb(filter, c.corner), -3.0103, 1e-6) << "order " << c.order;
    EXPECT_NEAR(filter.Response(0.0).real(), 1.0, 1e-9) << "order " << c.order;
    for (double f : kProbes) {
      const double w = PrototypeFrequency(f, c.corner);
      // Butterworth power is 1 / (1 + w^(2n)). For example, order 2 at w = 2 gives 1 / 17, about
      // -12.30 dB.
      const double expected = PowerDb(1.0 / (1.0 + std::pow(w, 2 * c.order)));
      // The tolerance grows with the expected attenuation deep in the stop band.
      EXPECT_NEAR(GainDb(filter, f), expected, 1e-6 + 1e-6 * std::abs(expected))
          << "order " << c.order << " at " << f;
    }
  }
}

TEST(ButterworthTest, HighPassFollowsTheButterworthMagnitude) {
  for (const PassCase& c : kPassCases) {
    Dsp::ButterHighPass filter;
    filter.Setup(c.order, 1.0, c.corner);
    EXPECT_NEAR(GainDb(filter, c.corner), -3.0103, 1e-6) << "order " << c.order;
    EXPECT_NEAR(filter.Response(0.5).real(), 1.0, 1e-9) << "order " << c.order;
    for (double f : kProbes) {
      const double w = PrototypeFrequency(f, c.corner);
      // The same formula with w inverted gives the high-pass response.
      const double expected = PowerDb(1.0 / (1.0 + std::pow(w, -2 * c.order)));
      EXPECT_NEAR(GainDb(filter, f), expected, 1e-6 + 1e-6 * std::abs(expected))
          << "order " << c.order << " at " << f;
    }
  }
}

struct ShelfCase {
  int order;
  double corner;
  double gainDb;
};

const ShelfCase kShelfCases[] = {
    {1, 300.0 / 44100.0, 12.1667}, {2, 0.05, -6.0}, {3, 0.2, 9.0}, {5, 0.01, -15.0},
    {8, 5000.0 / 44100.0, -20.0},  {8, 0.02, 20.0}};

// |H|^2 of the analogue low shelf at prototype frequency w: G^2 at 0, 1 at
// infinity, G at the corner.
double LowShelfPowerDb(const ShelfCase& c, double w) {
  // The amplitude gain G equals 10^(gainDb / 20). For example, -6 dB gives about 0.501.
  const double g2n = std::pow(10.0, c.gainDb / 20.0);  // g^(2n) = G
  const double w2n = std::pow(w, 2 * c.order);
  // At w = 0 the power is G / (1 / G) = G², which is gainDb. At w = 1 it is (G + 1) / (1 / G + 1)
  // = G, which is half of gainDb.
  return PowerDb((g2n + w2n) / (1.0 / g2n + w2n));
}

TEST(ButterworthTest, LowShelfHasItsGainAtDcAndHalfOfItAtTheCorner) {
  for (const ShelfCase& c : kShelfCases) {
    Dsp::ButterLowShelf filter;
    filter.Setup(c.order, 1.0, c.corner, c.gainDb);
    EXPECT_NEAR(GainDb(filter, 0.0), c.gainDb, 1e-9) << "order " << c.order;
    EXPECT_NEAR(GainDb(filter, c.corner), c.gainDb / 2.0, 1e-9) << "order " << c.order;
    EXPECT_NEAR(GainDb(filter, 0.5), 0.0, 1e-9) << "order " << c.order;
    for (double f : kProbes) {
      EXPECT_NEAR(GainDb(filter, f), LowShelfPowerDb(c, PrototypeFrequency(f, c.corner)), 1e-7)
          << "order " << c.order << " at " << f;
    }
  }
}

TEST(ButterworthTest, HighShelfHasItsGainAtNyquistAndHalfOfItAtTheCorner) {
  for (const ShelfCase& c : kShelfCases) {
    Dsp::ButterHighShelf filter;
    filter.Setup(c.order, 1.0, c.corner, c.gainDb);
    EXPECT_NEAR(GainDb(filter, 0.0), 0.0, 1e-9) << "order " << c.order;
    EXPECT_NEAR(GainDb(filter, c.corner), c.gainDb / 2.0, 1e-9) << "order " << c.order;
    EXPECT_NEAR(GainDb(filter, 0.5), c.gainDb, 1e-9) << "order " << c.order;
    for (double f : kProbes) {
      // The high shelf mirrors the low shelf, so the formula is evaluated at the inverted
      // prototype frequency.
      EXPECT_NEAR(GainDb(filter, f), LowShelfPowerDb(c, 1.0 / PrototypeFrequency(f, c.corner)),
                  1e-7)
          << "order " << c.order << " at " << f;
    }
  }
}

// A shelf built as 1 + (G - 1) x high-pass overshoots here by several dB.
TEST(ButterworthTest, CabinetHighShelfFallsMonotonically) {
  Dsp::ButterHighShelf filter;
  filter.Setup(8, 44100.0, 5000.0, -20.0);
  double previous = GainDb(filter, 0.0);
  for (int i = 1; i <= 1000; ++i) {
    const double gain = GainDb(filter, 0.5 * i / 1000.0);
    // Each step up to Nyquist must be no louder than the previous one, allowing 1e-12 for
    // rounding.
    ASSERT_LE(gain, previous + 1e-12) << "at " << 0.5 * i / 1000.0;
    previous = gain;
  }
  // Half of the -20 dB shelf falls at the 5000 Hz corner.
  EXPECT_NEAR(GainDb(filter, 5000.0 / 44100.0), -10.0, 1e-9);
  EXPECT_NEAR(previous, -20.0, 1e-9);
}

TEST(ButterworthTest, OrdersOutsideOneToEightAreClamped) {
  Dsp::ButterLowPass tooHigh;
  tooHigh.Setup(12, 1.0, 0.1);
  Dsp::ButterLowPass eight;
  eight.Setup(8, 1.0, 0.1);
  Dsp::ButterLowPass tooLow;
  tooLow.Setup(0, 1.0, 0.1);
  // Order 12 clamps to 8, which needs 4 sections of two poles each.
  EXPECT_EQ(tooHigh.NumSections(), 4);
  EXPECT_DOUBLE_EQ(GainDb(tooHigh, 0.2), GainDb(eight, 0.2));
  // Order 0 clamps to 1, which still puts a -3 dB point at the corner.
  EXPECT_EQ(tooLow.NumSections(), 1);
  EXPECT_NEAR(GainDb(tooLow, 0.1), -3.0103, 1e-6);
}

}  // namespace
