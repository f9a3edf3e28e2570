#pragma once

#include <cstdint>
#include <memory>

#include "dsp/InputFilter.h"
#include "dsp/TubeStage.h"

// First half of the amplifier: an optional high-gain stage, the input filter
// and two more tube stages in series, run once per working-rate sample.
class PreAmp {
 public:
  static constexpr int kNumStages = 3;

  PreAmp();

  double ProcessSample(double x);

  // Moves the stages to the rate and hands it to the input filter, whose
  // coefficients follow only at its next SetGain.
  void SetSampleRate(int rate);
  // 1 "Type F", 2 "Type M", 3 "Type MS", anything else "Type AB". Makes a new
  // filter with zero state every time, set up from the current Gain. Allocates:
  // a parameter change, never called per sample.
  void SetInputFilterType(int type);

  // 0: the high-gain stage; 1 and 2: the stages after the input filter.
  TubeStage mStages[kNumStages];
  std::int32_t mSampleRate = 44100;
  bool mHighGainOn = true;
  // Normalised Gain last given to the input filter.
  double mGain = 1.0;
  std::unique_ptr<InputFilter> mInputFilter;
};
