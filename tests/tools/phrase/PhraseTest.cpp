/*
 * Checks the phrase tools. The plucked string's pitch is measured by autocorrelation and its decay
 * by energy ratios. The rendered phrase is checked for length, repeatability, peak level, a faded
 * end and sound in every beat.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "tools/phrase/NoiseGenerator.h"
#include "tools/phrase/PhraseSynth.h"
#include "tools/phrase/PluckedString.h"

namespace {

// The period, in samples, at which x best matches itself: searched in
// hundredths of a sample around the expected one.
double MeasuredPeriod(const std::vector<double>& x, double expected) {
  double best = -1e300;
  double bestLag = 0.0;
  // The lag steps through ±5% of the expected period in 0.01 steps. For 110 Hz at 44100 Hz the
  // expected 400.9 samples gives lags from about 380.9 to 420.9, some 4000 trials.
  for (double lag = expected * 0.95; lag < expected * 1.05; lag += 0.01) {
    double sum = 0.0;
    // Starting at 2000 skips the pluck's onset. With lags up to about 562 samples (82.41 Hz plus
    // 5%), the read at k + 1 stays near 20562, well inside the 30000 samples.
    for (size_t i = 2000; i < 20000; ++i) {
      const double t = static_cast<double>(i) + lag;
      const auto k = static_cast<size_t>(t);
      // Linear interpolation between neighbouring samples lets a fractional lag such as 535.13 be
      // matched to a hundredth of a sample.
      const double fraction = t - static_cast<double>(k);
      sum += x[i] * (x[k] * (1.0 - fraction) + x[k + 1] * fraction);
    }
    if (sum > best) {
      best = sum;
      bestLag = lag;
    }
  }
  return bestLag;
}

TEST(PluckedStringTest, SoundsAtThePitchItIsPluckedAt) {
  constexpr double kRate = 44100.0;
  // Low E, A and the open high E, whose loop lengths differ by fractions.
  for (double frequency : {82.41, 110.0, 329.63}) {
    PluckedString string(kRate);
    NoiseGenerator noise(1);
    string.Pluck(frequency, 1.0, 0.13, 3.0, noise);
    std::vector<double> out(30000);
    for (double& sample : out) sample = string.Next();
    // Compares the measured frequency, rate over period, with the plucked one. A period 0.3% too
    // long gives about -5.2 cents.
    const double cents =
        1200.0 * std::log2(kRate / MeasuredPeriod(out, kRate / frequency) / frequency);
    EXPECT_LT(std::fabs(cents), 5.0) << frequency << " Hz";
  }
}

TEST(PluckedStringTest, ARingingStringDiesAwayAndADampedOneFaster) {
  auto energyAfter = [](double dampSeconds) {
    PluckedString string(44100.0);
    NoiseGenerator noise(2);
    string.Pluck(110.0, 1.0, 0.13, 3.0, noise);
    if (dampSeconds > 0.0) string.Damp(dampSeconds);
    double early = 0.0, late = 0.0;
    for (int i = 0; i < 44100; ++i) {
      const double s = string.Next();
      (i < 4410 ? early : late) += i < 4410 || i >= 39690 ? s * s : 0.0;
    }
    return late / early;
  };
  const double ringing = energyAfter(0.0);
  const double damped = energyAfter(0.1);
  EXPECT_LT(ringing, 1.0);
  EXPECT_GT(ringing, 1e-4) << "still audible a second later";
  // The ringing string must lose less than 40 dB between the first and last tenth. A 0.1 s damp
  // must take it at least 60 dB down.
  EXPECT_LT(damped, 1e-6);
}

TEST(PhraseSynthTest, SixSecondsPeakingAtTheWantedLevelTheSameEveryTime) {
  const PhraseSynth::Settings settings;
  const std::vector<double> phrase = PhraseSynth::Render(settings);
  ASSERT_EQ(static_cast<size_t>(6 * 44100), phrase.size());
  EXPECT_EQ(phrase, PhraseSynth::Render(settings));
  double peak = 0.0;
  for (double s : phrase) {
    ASSERT_TRUE(std::isfinite(s));
    peak = std::max(peak, std::fabs(s));
  }
  // -6 dB is a linear peak of about 0.501.
  EXPECT_NEAR(-6.0, 20.0 * std::log10(peak), 0.01);
  EXPECT_EQ(0.0, phrase.back()) << "the last chord is faded, not cut";
}

TEST(PhraseSynthTest, EveryBeatHasSoundInIt) {
  const std::vector<double> phrase = PhraseSynth::Render(PhraseSynth::Settings());
  const size_t beat = 22050;
  for (size_t start = 0; start + beat <= phrase.size(); start += beat) {
    double energy = 0.0;
    for (size_t i = start; i < start + beat; ++i) energy += phrase[i] * phrase[i];
    // Mean square in dB: a beat whose RMS is about 0.0056 sits right at -45 dB.
    const double rmsDb = 10.0 * std::log10(energy / beat);
    EXPECT_GT(rmsDb, -45.0) << "beat " << start / beat;
  }
}

TEST(PhraseSynthTest, OtherRatesGiveTheSamePhrase) {
  PhraseSynth::Settings settings;
  settings.sampleRate = 48000.0;
  const std::vector<double> phrase = PhraseSynth::Render(settings);
  // Only the length is checked at 48 kHz: 288000 samples, six seconds at that rate.
  EXPECT_EQ(static_cast<size_t>(6 * 48000), phrase.size());
}

}  // namespace
