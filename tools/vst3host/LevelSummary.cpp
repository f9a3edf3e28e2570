/*
 * Scans every sample of every channel once, counting non-finite ones and, for the rest, tracking
 * the largest magnitude and the sum of squares. The RMS divides that sum by all samples, finite or
 * not. Both levels are converted to dBFS only when asked for.
 */
#include "tools/vst3host/LevelSummary.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace vst3host {

namespace {

// Converts amplitude to decibels: a gain of 0.5 gives about -6.02 dB, and zero maps to -inf.
double Decibels(double gain) { return gain > 0.0 ? 20.0 * std::log10(gain) : -INFINITY; }

}  // namespace

LevelSummary::LevelSummary(const AudioData& audio)
    : mSeconds(static_cast<double>(audio.Frames()) / audio.sampleRate),
      mChannels(audio.Channels()),
      mSampleRate(audio.sampleRate) {
  double sum = 0.0;
  for (const std::vector<double>& channel : audio.channels) {
    for (double sample : channel) {
      if (!std::isfinite(sample)) {
        ++mNonFinite;
        continue;
      }
      mPeak = std::max(mPeak, std::fabs(sample));
      sum += sample * sample;
    }
  }
  const double count = static_cast<double>(audio.Frames()) * audio.Channels();
  // With no samples the RMS is 0, which RmsDb reports as -inf.
  mRms = count > 0 ? std::sqrt(sum / count) : 0.0;
}

double LevelSummary::PeakDb() const { return Decibels(mPeak); }

double LevelSummary::RmsDb() const { return Decibels(mRms); }

std::string LevelSummary::Text() const {
  char stretch[80];
  std::snprintf(stretch, sizeof stretch, "%.2f s, %d channel(s) at %.0f Hz; ", mSeconds, mChannels,
                mSampleRate);
  char levels[80];
  // Any non-finite sample replaces the levels in the text entirely.
  if (mNonFinite > 0) {
    std::snprintf(levels, sizeof levels, "%ld non-finite sample%s", mNonFinite,
                  mNonFinite == 1 ? "" : "s");
  } else {
    std::snprintf(levels, sizeof levels, "peak %.1f dBFS, RMS %.1f dBFS", PeakDb(), RmsDb());
  }
  return std::string(stretch) + levels;
}

}  // namespace vst3host
