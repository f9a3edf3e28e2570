#include <gtest/gtest.h>

#include <cmath>

#include "platform/filters/BiquadHighPass.h"
#include "platform/filters/BiquadLowPass.h"
#include "platform/filters/BiquadLowShelf.h"
#include "platform/filters/BiquadPeak.h"
#include "platform/filters/FastMath.h"
#include "tests/platform/filters/GainDb.h"

namespace {

struct PassCase {
  double frequency;  // normalised
  double q;
};

const PassCase kPassCases[] = {{130.0 / 44100.0, 0.9},
                               {10000.0 / 44100.0, 0.707},
                               {111.0 / 8000.0, 1.11},
                               {0.3, 1.5},
                               {0.001, 0.5}};

// The fast designs keep the cookbook's form, so their end points are exact
// whatever the error of the approximate trigonometry.
TEST(BiquadFastTest, PassFiltersHaveExactEndPoints) {
  for (const PassCase& c : kPassCases) {
    Dsp::BiquadLowPass lowPass;
    lowPass.SetupFast(c.frequency, c.q);
    EXPECT_NEAR(lowPass.Response(0.0).real(), 1.0, 1e-12) << c.frequency;
    EXPECT_NEAR(std::abs(lowPass.Response(0.5)), 0.0, 1e-12) << c.frequency;

    Dsp::BiquadHighPass highPass;
    highPass.SetupFast(c.frequency, c.q);
    EXPECT_NEAR(std::abs(highPass.Response(0.0)), 0.0, 1e-12) << c.frequency;
    EXPECT_NEAR(highPass.Response(0.5).real(), -1.0, 1e-12) << c.frequency;
  }
}

TEST(BiquadFastTest, LowShelfHasItsGainAtDcAndUnityAtNyquist) {
  const double cases[][3] = {{400.0 / 44100.0, -3.0, 0.7},
                             {400.0 / 44100.0, -6.0, 0.7},
                             {0.05, 9.0, 1.0},
                             {0.2, -12.0, 0.5}};
  for (const auto& c : cases) {
    Dsp::BiquadLowShelf shelf;
    shelf.SetupFast(c[0], c[1], c[2]);
    EXPECT_NEAR(shelf.Response(0.0).real(), std::pow(10.0, c[1] / 20.0), 1e-12) << c[1];
    EXPECT_NEAR(shelf.Response(0.5).real(), 1.0, 1e-12) << c[1];
  }
}

// The cabinet's speaker high-pass: the approximate trigonometry moves the
// response by at most 0.1168 dB, near 107.9 Hz.
TEST(BiquadFastTest, SpeakerHighPassStaysCloseToTheExactDesign) {
  Dsp::BiquadHighPass fast;
  fast.SetupFast(130.0 / 44100.0, 0.9);
  Dsp::BiquadHighPass exact;
  exact.Setup(44100.0, 130.0, 0.9);
  double worst = 0.0;
  double worstAt = 0.0;
  for (double hz = 10.0; hz < 22000.0; hz += 0.1) {
    const double difference = std::abs(GainDb(fast, hz / 44100.0) - GainDb(exact, hz / 44100.0));
    if (difference > worst) {
      worst = difference;
      worstAt = hz;
    }
  }
  EXPECT_NEAR(worst, 0.1168, 0.0005);
  EXPECT_NEAR(worstAt, 107.9, 0.3);
  // The fast high-pass inverts; the exact one keeps the cookbook's sign.
  EXPECT_NEAR(exact.Response(0.5).real(), 1.0, 1e-12);
}

// The cabinet's speaker shelves: the approximate roots move the transition a little.
TEST(BiquadFastTest, SpeakerLowShelvesStayCloseToTheExactDesign) {
  for (double gainDb : {-3.0, -6.0}) {
    Dsp::BiquadLowShelf fast;
    fast.SetupFast(400.0 / 44100.0, gainDb, 0.7);
    Dsp::BiquadLowShelf exact;
    exact.Setup(44100.0, 400.0, gainDb, 0.7);
    for (double hz = 10.0; hz < 22000.0; hz *= 1.01) {
      ASSERT_NEAR(GainDb(fast, hz / 44100.0), GainDb(exact, hz / 44100.0), 0.1) << hz << " Hz";
    }
  }
}

// At w0 the cookbook low-pass and high-pass have gain Q, the peak its full
// gain and the shelf half its gain in dB.
TEST(BiquadExactTest, CookbookGainsAtTheCorner) {
  for (const PassCase& c : kPassCases) {
    Dsp::BiquadLowPass lowPass;
    lowPass.Setup(2.0, 2.0 * c.frequency, c.q);
    EXPECT_NEAR(std::abs(lowPass.Response(c.frequency)), c.q, 1e-9) << c.frequency;
    EXPECT_NEAR(lowPass.Response(0.0).real(), 1.0, 1e-9);

    Dsp::BiquadHighPass highPass;
    highPass.Setup(1.0, c.frequency, c.q);
    EXPECT_NEAR(std::abs(highPass.Response(c.frequency)), c.q, 1e-9) << c.frequency;
  }
  const double peaks[][3] = {{1600.0 / 44100.0, -8.0, 2.7},
                             {2500.0 / 44100.0, 8.0, 1.0},
                             {5500.0 / 48000.0, -18.0, 8.0},
                             {0.3, 3.0, 0.6}};
  for (const auto& p : peaks) {
    Dsp::BiquadPeak peak;
    peak.Setup(1.0, p[0], p[1], p[2]);
    EXPECT_NEAR(GainDb(peak, p[0]), p[1], 1e-9) << p[0];
    EXPECT_NEAR(GainDb(peak, 0.0), 0.0, 1e-9) << p[0];
    EXPECT_NEAR(GainDb(peak, 0.5), 0.0, 1e-9) << p[0];

    Dsp::BiquadLowShelf shelf;
    shelf.Setup(1.0, p[0], p[1], 0.7);
    EXPECT_NEAR(GainDb(shelf, p[0]), p[1] / 2.0, 1e-9) << p[0];
    EXPECT_NEAR(GainDb(shelf, 0.0), p[1], 1e-9) << p[0];
  }
}

// The cookbook peak is the analogue (s^2 + s A/Q + 1) / (s^2 + s/(A Q) + 1)
// through a bilinear transform pre-warped at the centre: the gain in dB is
// half the peak's where |1 - w^2| = w / Q on the prototype axis.
TEST(BiquadExactTest, PeakBandEdgesFollowQ) {
  const double peaks[][3] = {{0.1, 12.0, 8.0}, {0.1, -9.0, 0.8}, {0.3, 6.0, 2.39}};
  for (const auto& p : peaks) {
    Dsp::BiquadPeak peak;
    peak.Setup(1.0, p[0], p[1], p[2]);
    const double q = p[2];
    const double upper = (1.0 / q + std::sqrt(1.0 / (q * q) + 4.0)) / 2.0;
    for (double w : {upper, 1.0 / upper}) {
      const double f = std::atan(w * std::tan(Dsp::kPi * p[0])) / Dsp::kPi;
      EXPECT_NEAR(GainDb(peak, f), p[1] / 2.0, 1e-9) << "Q " << q << " at " << f;
    }
  }
}

}  // namespace
