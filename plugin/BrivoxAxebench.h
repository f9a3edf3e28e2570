#pragma once

#include <vector>

#include "dsp/CabSim.h"
#include "dsp/MicSim.h"
#include "dsp/TubeAmp.h"
#include "platform/framework/IPlugInstanceInfo.h"
#include "plugin/EParams.h"
#include "plugin/PlugBase.h"

class IGraphics;

// The plug-in: owns the amplifier, cabinet and microphone stages, defines the
// parameters, the editor and the factory presets, and forwards every
// parameter change to the stage it concerns.
class BrivoxAxebench : public PlugBase {
 public:
  static constexpr int kNumPresets = 13;
  static constexpr int kNumMics = 4;
  static constexpr int kNumToneControls = 3;
  // Amplifier, cabinet and microphone, each with its own switch.
  static constexpr int kNumSections = 3;

  // Only MakePlug creates plug-ins.
  explicit BrivoxAxebench(const IPlugInstanceInfo& instanceInfo);
  ~BrivoxAxebench() override;

  void Reset() override;
  void OnParamChange(int paramIdx) override;
  void ProcessDoubleReplacing(double** inputs, double** outputs, int nFrames) override;

  // How many frames of silence a reset at the rate runs through the chain:
  // a quarter of a second, up to a bound that no rate exceeds.
  static int SettleFrames(double sampleRate);

  TubeAmp mTubeAmp;
  CabSim::CabSim mCabSim;
  MicSim::MicSim mMicSim;
  // Editor control indices and the microphone pictures' base corners (where
  // a picture stands at 0 cm and 0 degrees), in "Microphone Type" order.
  int mMicPictures[kNumMics] = {};
  // Low, Mid, High.
  int mToneControls[kNumToneControls] = {};
  int mMicPictureX[kNumMics] = {};
  int mMicPictureY[kNumMics] = {};
  int mScopeIdx = -1;

 private:
  void DefineParameters();
  void BuildEditor();
  void AttachAmpControls(IGraphics* pGraphics);
  void AttachCabinetAndMicControls(IGraphics* pGraphics);
  void AttachMicPictures(IGraphics* pGraphics);
  void AttachTopRow(IGraphics* pGraphics);
  void MakePresets();

  void SizeScratch(int frames);
  // The switched-on stages, in chain order, on the mono block in place.
  void RunStages(double* mono, int frames);
  bool SectionOn(int section) const;
  AudioProcessor& SectionStage(int section);
  // Brings each stage that is switched on but did not run in the last block
  // to rest before it runs again.
  void RestSectionsSwitchedOn();
  // Runs the chain on silence until it rests at its operating point.
  void SettleChain();
  // The amplifier's factor at the current rate: the nearest whole multiple of
  // the rate to 352.8 kHz with High Quality on, to 176.4 kHz with it off.
  int OversamplingFactor(bool highQuality) const;
  // The stages' new tubes, each stage carried over to its new operating
  // point.
  void ChangePreAmpTube(int stage, int curveIndex, double bias);
  void ChangePowerTube(int curveIndex);
  void SetHighGainStage(bool on);
  void SetToneStackType(double value);
  void SetToneControls();
  void ShowMicPicture(int type);
  void MoveMicPicturesAcross(double distance);
  void MoveMicPicturesDown(double angle);
  void SetOversampling(bool highQuality);
  void GrayOutControl(int controlIdx, bool gray);

  // The mono signal of one block, run through the stages in place. Sized
  // outside the audio path; a block larger than announced grows it once.
  std::vector<double> mScratch;
  // The value each parameter last reached the stages with; NaN until the
  // first reset and after every reset, so that a reset re-applies them all.
  // A restore that repeats a value then leaves the running sound alone:
  // some setters restart a stage.
  double mAppliedValues[kNumParams];
  // What the amplifier was last initialised for; 0 until the first reset
  // and after every reset.
  int mAmpFactor = 0;
  int mAmpRate = 0;
  // Whether each section ran in the last block, or was settled by the last
  // reset; in chain order.
  bool mSectionRan[kNumSections] = {};
};
