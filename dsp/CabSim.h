#pragma once

#include <vector>

#include "dsp/AudioProcessor.h"
#include "platform/filters/BiquadHighPass.h"
#include "platform/filters/BiquadLowPass.h"
#include "platform/filters/BiquadLowShelf.h"
#include "platform/filters/BiquadPeak.h"
#include "platform/filters/ButterHighShelf.h"
#include "platform/filters/ButterLowPass.h"

namespace CabSim {

// The equaliser settings of one speaker. Frequencies in Hz.
struct SpeakerModel {
  float highPassFreq;
  float highPassQ;
  float lowShelfFreq;
  float lowShelfSlope;
  float lowShelfGainDb;
  float peak1Freq;
  float peak1Q;
  float peak1GainDb;
  float peak2Freq;
  float peak2Q;
  float peak2GainDb;
  float highShelfFreq;
  float highShelfGainDb;
  float lowPassFreq;
  float lowPassQ;
  double closedHighPassQ;
  double closedHighPassFreq;
};

// Speaker cabinet: six filters shaped by the chosen speaker, a band-passed
// copy added back for a closed-back cabinet (a bump around 125 to 140 Hz), and
// a fixed -6 dB level. The output is inverted in polarity.
class CabSim : public AudioProcessor {
 public:
  static constexpr int kNumSpeakers = 4;

  CabSim();

  // Designs the speaker's filters and the closed-back high-pass at the
  // working rate. index is clamped to 0 .. 3.
  void SetSpeaker(int index);

  void Prepare() override;
  void ProcessSamples(double* samples, int frames) override;

  // Closed-back cabinet; the plug-in writes it directly, effective from the next block.
  bool mClosedCabinet = true;

 protected:
  // Sizes the closed-back path's copy for blocks of up to workingFrames
  // frames; the owner's SetMaxBlockSize brings it here outside the audio
  // path. A block larger than announced grows it once, on the audio thread.
  void ReserveScratch(int workingFrames) override;
  // Every filter empty: the cabinet is linear and rests at zero on silence.
  void RestStage() override;

  Dsp::BiquadHighPass mHighPass;
  Dsp::BiquadLowShelf mLowShelf;
  Dsp::BiquadPeak mPeaks[2];
  Dsp::ButterHighShelf mHighShelf;
  Dsp::BiquadLowPass mLowPass;
  Dsp::BiquadHighPass mClosedHighPass;
  Dsp::ButterLowPass mClosedLowPass;
  int mRate = 44100;
  int mSpeaker = 0;
  SpeakerModel mSpeakers[kNumSpeakers];

 private:
  void ProcessWithClosedBack(double* samples, int frames);
  void RestClosedBack();

  std::vector<double> mClosedCopy;
  // Whether the closed back's filters ran in the last block: an open cabinet
  // leaves them as they were, and a closed one must not resume from there.
  bool mClosedBackRan = false;
};

}  // namespace CabSim
