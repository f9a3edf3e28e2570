#pragma once

#include <string>

#include "tools/vst3host/AudioData.h"

namespace vst3host {

// The levels of a stretch of audio as the host reports them after a
// render. One sample that is not finite makes the RMS (and, an infinity,
// the peak) meaningless, and says more about the plug-in than any level:
// such samples are counted and reported in place of the levels.
class LevelSummary {
 public:
  explicit LevelSummary(const AudioData& audio);

  long NonFinite() const { return mNonFinite; }
  // Of the whole stretch, all channels, in dBFS; -inf for silence.
  double PeakDb() const;
  double RmsDb() const;
  // "6.00 s, 1 channel(s) at 44100 Hz; " and then either
  // "peak -3.1 dBFS, RMS -20.0 dBFS" or "12 non-finite samples".
  std::string Text() const;

 private:
  double mSeconds = 0.0;
  int mChannels = 0;
  double mSampleRate = 0.0;
  double mPeak = 0.0;
  double mRms = 0.0;
  long mNonFinite = 0;
};

}  // namespace vst3host
