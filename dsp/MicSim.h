#pragma once

#include "dsp/AudioProcessor.h"
#include "platform/filters/BiquadLowPass.h"
#include "platform/filters/BiquadPeak.h"
#include "platform/filters/ButterHighPass.h"
#include "platform/filters/ButterLowPass.h"
#include "platform/filters/ButterLowShelf.h"

namespace MicSim {

// The filter settings and output level of one microphone. Frequencies in Hz.
struct MicModel {
  float highPassFreq;
  float peak1Freq;
  float peak1Q;
  float peak1GainDb;
  float peak2Freq;
  float peak2Q;
  float peak2GainDb;
  float lowPassFreq;
  double shelfFreq;  // half the proximity shelf's corner
  double shelfGainFarDb;
  double shelfGainNearDb;
  double levelDb;
};

// Microphone in front of the cabinet: the model's high-pass, two peaks and
// low-pass, a first-order low shelf that grows as the microphone comes closer
// (proximity effect) and a low-pass that falls as it turns off axis.
class MicSim : public AudioProcessor {
 public:
  static constexpr int kNumMics = 4;

  MicSim();

  // Selects a model (clamped to 0 .. 3) and designs its filters and the proximity shelf
  // at the working rate; the angle low-pass is left alone.
  void SetMicType(int index);
  // distance: 0 .. 30 cm as 0 .. 1.
  void SetDistance(double distance);
  // angle: 0 .. 45 degrees off axis as 0 .. 1.
  void SetAngle(double angle);

  // Redesigns everything but the angle low-pass, which follows the rate only
  // on the next SetAngle.
  void Prepare() override;
  void ProcessSamples(double* samples, int frames) override;

 protected:
  // Every filter empty: the microphone is linear and rests at zero on
  // silence.
  void RestStage() override;

  Dsp::ButterHighPass mHighPass;
  Dsp::BiquadPeak mPeaks[2];
  Dsp::ButterLowPass mLowPass;
  Dsp::ButterLowShelf mProximityShelf;
  Dsp::BiquadLowPass mAngleLowPass;
  int mRate = 44100;
  int mMicType = 0;
  double mDistance = 0.0;
  double mAngle = 0.0;
  MicModel mMics[kNumMics];
};

}  // namespace MicSim
