#pragma once

#include "dsp/AudioProcessor.h"
#include "dsp/OnePoleFilter.h"
#include "dsp/PreAmp.h"
#include "dsp/ToneStack.h"
#include "dsp/TubeStage.h"

// The whole tube amplifier as one stage, run at the working rate:
// pre-amplifier, tone stack, master volume, presence and a push-pull power
// stage of two tube stages. The parameter mapping writes the public members
// directly and calls the setters.
class TubeAmp : public AudioProcessor {
 public:
  static constexpr int kNumPowerStages = 2;
  // The two halves of the push-pull stage see mirrored inputs on slightly
  // different grid offsets: the stage is a little unbalanced on purpose.
  static constexpr double kPushGridOffset = 27.01;
  static constexpr double kPullGridOffset = 27.0;
  static constexpr double kPowerPlateOffset = 468.0;
  static constexpr double kPresenceBoost = 1.5;

  TubeAmp();

  void ProcessSamples(double* samples, int frames) override;
  void Prepare() override;

  // One sample through the whole chain, step by step. ProcessSamples gives
  // the same result within rounding, faster (TubeAmpPipeline), and falls back
  // to this where the fast form does not apply.
  double ProcessSample(double x);

  // Curve indices into kTubeCurves; each also sets the stage's grid corner.
  void SetPowerTube(int curveIndex);
  void SetPreAmpTube(int stage, int curveIndex);
  // x is the normalised Presence, 0 .. 1.
  void SetPresence(double x);
  // 0 .. 3; clears the tone stack's state.
  void SetToneStackType(int type);

  // Where each tube stage rests on silence with its current tube: the
  // pre-amplifier's grids then see 0, the power stage's their offsets.
  TubeStage::OperatingPoint PreAmpRest(int stage) const;
  TubeStage::OperatingPoint PowerRest(int stage) const;
  // Every tube stage at rest, as on a long silence.
  void RestTubes();
  // The high-gain stage alone at rest, for switching it back on: it does not
  // run while it is off.
  void RestHighGainStage();

  PreAmp mPreAmp;
  TubeStage mPowerStages[kNumPowerStages];
  double mLow = 0.5;
  double mMid = 0.5;
  double mHigh = 0.5;
  double mMaster = 0.5;
  double mPresenceFreq = 20000.0;
  bool mToneStackOn = true;
  ToneStack mToneStack;
  OnePoleFilter mPresenceFilter;

 protected:
  // Tubes at their operating points, every filter between them at what
  // silence leaves in it.
  void RestStage() override;

 private:
  // Puts a stage that does not rest at `rest` there (TubeStage::RestsAt);
  // whether it had to.
  static bool BringToRest(TubeStage& stage, const TubeStage::OperatingPoint& rest);
  int WorkingRate() const { return mSampleRate * mOversampling; }
};
