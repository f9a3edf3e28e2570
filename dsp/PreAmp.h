#pragma once

#include <cstdint>

#include "dsp/InputFilter.h"
#include "dsp/InputFilterAxebench.h"
#include "dsp/InputFilterFender.h"
#include "dsp/InputFilterMarshall.h"
#include "dsp/InputFilterMesa.h"
#include "dsp/TubeStage.h"

// First half of the amplifier: an optional high-gain stage, the input filter
// and two more tube stages in series, run once per working-rate sample.
class PreAmp {
 public:
  static constexpr int kNumStages = 3;

  PreAmp();
  // mInputFilter points into the object itself.
  PreAmp(const PreAmp&) = delete;
  PreAmp& operator=(const PreAmp&) = delete;

  double ProcessSample(double x);

  // Moves the stages to the rate and hands it to the input filter, whose
  // coefficients follow only at its next SetGain.
  void SetSampleRate(int rate);
  // 1 "Type F", 2 "Type M", 3 "Type MS", anything else "Type AB". Makes a new
  // filter with zero state every time, set up from the current Gain. The
  // new filter is built in place of the old one of its kind, so a change of
  // type, which a host may send on the audio thread, allocates nothing.
  void SetInputFilterType(int type);

  // 0: the high-gain stage; 1 and 2: the stages after the input filter.
  TubeStage mStages[kNumStages];
  std::int32_t mSampleRate = 44100;
  bool mHighGainOn = true;
  // Normalised Gain last given to the input filter.
  double mGain = 1.0;
  // The filter in use: one of the four below.
  InputFilter* mInputFilter;

  // The filter in use when it is of the kind asked for, else null: for block
  // loops that run the filter's recursion themselves.
  InputFilterAxebench* AxebenchFilterInUse() {
    return mInputFilter == &mAxebenchFilter ? &mAxebenchFilter : nullptr;
  }
  InputFilterFender* FenderFilterInUse() {
    return mInputFilter == &mFenderFilter ? &mFenderFilter : nullptr;
  }
  // The shelf of the filter in use when it is one of the two shelving kinds.
  Dsp::Cascade* ShelfInUse() {
    if (mInputFilter == &mMarshallFilter) {
      return &mMarshallFilter.mShelf;
    }
    return mInputFilter == &mMesaFilter ? &mMesaFilter.mShelf : nullptr;
  }

 private:
  InputFilter* MakeInputFilter(int type);

  InputFilterAxebench mAxebenchFilter;
  InputFilterFender mFenderFilter;
  InputFilterMarshall mMarshallFilter;
  InputFilterMesa mMesaFilter;
};
