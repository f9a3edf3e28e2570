/*
 * Checks the one-line text that LevelSummary gives for a piece of audio: its length, its channels
 * and its rate, then either its peak and RMS in dBFS or, if any sample is not finite, a count of
 * those samples in place of the levels.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "tools/vst3host/LevelSummary.h"

using vst3host::AudioData;
using vst3host::LevelSummary;

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

AudioData Audio(std::vector<std::vector<double>> channels) {
  AudioData audio;
  // A rate of 4 Hz makes the numbers easy to trace: four frames are 1.00 s, and two are 0.50 s.
  audio.sampleRate = 4.0;
  audio.channels = std::move(channels);
  return audio;
}

TEST(LevelSummaryTest, ReportsLevelsOrElseCountsTheSamplesThatAreNotFinite) {
  const struct {
    const char* name;
    AudioData audio;
    const char* text;
  } cases[] = {
      {"silence", Audio({{0, 0, 0, 0}}),
       "1.00 s, 1 channel(s) at 4 Hz; peak -inf dBFS, RMS -inf dBFS"},
      {"full-scale square", Audio({{1, -1, 1, -1}}),
       "1.00 s, 1 channel(s) at 4 Hz; peak 0.0 dBFS, RMS 0.0 dBFS"},
      {"half scale, stereo", Audio({{0.5, -0.5}, {0.5, 0.5}}),
       "0.50 s, 2 channel(s) at 4 Hz; peak -6.0 dBFS, RMS -6.0 dBFS"},
      {"one NaN", Audio({{0.5, kNaN, 0.5, 0.5}}),
       "1.00 s, 1 channel(s) at 4 Hz; 1 non-finite sample"},
      {"NaN and infinities over both channels", Audio({{kInf, 0.1}, {kNaN, -kInf}}),
       "0.50 s, 2 channel(s) at 4 Hz; 3 non-finite samples"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.text, LevelSummary(c.audio).Text()) << c.name;
}

}  // namespace
