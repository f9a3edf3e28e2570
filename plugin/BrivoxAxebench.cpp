#include "plugin/BrivoxAxebench.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <string>

#include "dsp/DenormalGuard.h"
#include "platform/framework/ProcessingLimits.h"
#include "platform/framework/editor/IBitmapControl.h"
#include "platform/framework/editor/ICaptionControl.h"
#include "platform/framework/editor/IGraphics.h"
#include "platform/framework/editor/IKnobMultiControl.h"
#include "platform/framework/editor/IKnobMultiControlText.h"
#include "platform/framework/IMutexLock.h"
#include "platform/framework/editor/ISwitchControl.h"
#include "platform/framework/editor/ITextControl.h"
#include "plugin/FactoryPreset.h"
#include "plugin/IOscilloscopeControl.h"
#include "plugin/ParamSpec.h"
#include "plugin/PlugIdentity.h"
#include "plugin/PlugModuleHandle.h"
#include "plugin/PresetFunctionsMenu.h"

namespace {

// ln 10 / 20: exp(dB × this) is 10^(dB / 20).
constexpr double kDbToGain = 0.1151292546497;
constexpr double kSwitchOn = 0.5;

// The amplifier works at the whole multiple of the host rate nearest to
// these rates: 8 × 44.1 kHz with High Quality on, 4 × 44.1 kHz with it off.
constexpr double kHighQualityRate = 352800.0;
constexpr double kStandardQualityRate = 176400.0;

// How long the chain runs on silence after a reset, its tubes already put at
// rest: the filters still hold the tails of what played before the reset, up
// to full scale, and at every factory preset these have fallen below
// -280 dBFS by then.
constexpr double kSettleSeconds = 0.25;
// The settling's work is bounded whatever rate reaches the plug-in: above the
// highest rate a host may set, it runs no more frames than there.
constexpr double kMaxSettleFrames = kSettleSeconds * kMaxSampleRate;

// Each pre-amplifier tube has a pair of curves: the even one for the
// high-gain stage, the odd one for the two stages after the input filter.
struct PreAmpTube {
  int highGainCurve;
  double highGainBias;
  int preAmpCurve;
  double preAmpBias;
};

// In "High Gain tube type" / "Pre Amp tube type" order.
constexpr PreAmpTube kPreAmpTubes[] = {
    // high-gain curve, bias of stage 0, pre-amp curve, bias of stages 1 and 2
    {0, 2.148689, 1, 1.205537},    // 12AX7
    {6, 1.973728, 7, 1.091915},    // ECC83
    {8, 3.612868, 9, 1.773377},    // ECC81
    {2, 3.716055, 3, 1.767489},    // 12AY7
    {4, 3.527009, 5, 1.765643},    // 12AT7
    {10, 1.931339, 11, 1.078948},  // 7025
};
constexpr int kNumPreAmpTubes = sizeof kPreAmpTubes / sizeof kPreAmpTubes[0];

// Curve of each "Power Amp tube type": the odd curve of the tube's pair.
constexpr int kPowerTubeCurves[] = {19, 15, 17, 13, 21, 23};  // 6550 EL34 EL84 6L6 KT88 KT66
constexpr int kNumPowerTubes = sizeof kPowerTubeCurves / sizeof kPowerTubeCurves[0];

constexpr double kToneStackNone = 4.0;
constexpr double kToneStackWithoutMid = 3.0;
constexpr int kMidControl = 1;

// The switch of each section, in chain order.
constexpr EParams kSectionSwitchParams[BrivoxAxebench::kNumSections] = {
    kAmpSimulation, kCabinetEmulation, kMicEmulation};

// ---- Editor layout

constexpr int kEditorWidth = 728;
constexpr int kEditorHeight = 609;

enum EBitmapIds {
  kBackgroundId = 100,
  kAmpKnobId,
  kFlatKnobId,
  kSwitchId,
  kSm57Id,
  kMd421Id,
  kC414Id,
  kU87Id
};

constexpr int kKnobFrames = 100;
constexpr int kSwitchFrames = 2;
constexpr double kKnobGearing = 4.0;

struct BitmapFile {
  int id;
  const char* name;
  int frames;
};

// The pictures after the background, in loading order. The microphones
// follow the "Microphone Type" values: "Dyn. 57", "Dyn. 421", "Cond. 414",
// "Cond. 87".
constexpr BitmapFile kBitmapFiles[] = {
    {kAmpKnobId, "resources/img/amp-knob.png", kKnobFrames},
    {kFlatKnobId, "resources/img/flat-knob.png", kKnobFrames},
    {kSwitchId, "resources/img/switch.png", kSwitchFrames},
    {kSm57Id, "resources/img/sm57.png", 1},
    {kMd421Id, "resources/img/md421.png", 1},
    {kC414Id, "resources/img/c414.png", 1},
    {kU87Id, "resources/img/u87.png", 1},
};

// The surface loads each picture once; later calls give the loaded one.
IBitmap Bitmap(IGraphics* pGraphics, int id) {
  for (const BitmapFile& file : kBitmapFiles) {
    if (file.id == id) return pGraphics->LoadIBitmap(file.id, file.name, file.frames);
  }
  return IBitmap();
}

struct Place {
  EParams param;
  int x;
  int y;
};

struct Area {
  EParams param;
  int left;
  int top;
  int right;
  int bottom;
};

// Left to right as they stand on the panel.
constexpr Place kAmpKnobs[] = {
    {kGain, 47, 192},  {kLow, 275, 192},      {kMid, 346, 192},
    {kHigh, 416, 192}, {kPresence, 542, 192}, {kMasterVolume, 622, 192},
};
constexpr Area kAmpCaptions[] = {
    {kInputFilterType, 96, 164, 156, 178},   {kPreAmpTubeType, 243, 164, 303, 178},
    {kHighGainTubeType, 180, 222, 240, 236}, {kToneStackType, 424, 164, 484, 178},
    {kPowerAmpTubeType, 619, 164, 679, 178},
};
constexpr Place kSectionSwitches[] = {
    {kAmpSimulation, 575, 85},
    {kHighGainStage, 118, 199},
    {kHighQuality, 83, 85},
    {kCabinetEmulation, 56, 482},
};
constexpr Area kCabinetCaptions[] = {
    {kSpeakerModel, 30, 376, 126, 392},
    {kCabinetType, 30, 431, 126, 447},
};
constexpr Place kMicKnobs[] = {{kMicDistance, 672, 400}, {kMicAngle, 672, 446}};
constexpr Area kMicCaption = {kMicrophoneType, 609, 372, 705, 388};
constexpr Place kMicSwitch = {kMicEmulation, 637, 507};
constexpr Place kLevelKnobs[] = {{kInput, 504, 4}, {kOutput, 646, 4}};

// Every picture stands with its left edge here and centred on this line at
// 0 cm and 0 degrees; 30 cm moves the left edge to kMicFarLeft and 45
// degrees moves the top edge up to kMicOffAxisTop.
constexpr int kMicBaseLeft = 264;
constexpr int kMicCentreLine = 467;
constexpr int kMicFarLeft = 440;
constexpr int kMicOffAxisTop = 360;

const IColor kScopeColor(128, 255, 255, 255);
const IColor kCaptionColor(255, 255, 177, 32);
const IColor kValueColor(255, 220, 220, 220);
const IColor kPresetColor(255, 64, 64, 64);
constexpr int kCaptionTextSize = 12;
constexpr int kValueTextSize = 12;
constexpr int kPresetTextSize = 16;

IText TextStyle(int size, const IColor& color) {
  return IText(size, &color, "Arial", IText::kStyleNormal, IText::kAlignCenter, 0,
               IText::kQualityDefault);
}

IRECT RectOf(const Area& area) { return IRECT(area.left, area.top, area.right, area.bottom); }

// Where a picture moves as the knob goes from 0 to 1: from its base
// coordinate towards the far one, truncated to whole pixels.
int Travel(double normalized, int far, int base) {
  return static_cast<int>(normalized * (far - base) + base);
}

}  // namespace

BrivoxAxebench::BrivoxAxebench(const IPlugInstanceInfo& instanceInfo)
    : PlugBase(instanceInfo, kNumParams, ChannelIOConfigs, kNumPresets, ProductName, "", MakerName,
               ProductVersion, PlugInCode, ManufacturerCode, 0, false, false, false) {
  std::fill(std::begin(mAppliedValues), std::end(mAppliedValues),
            std::numeric_limits<double>::quiet_NaN());
  DefineParameters();
  BuildEditor();
  MakePresets();
}

BrivoxAxebench::~BrivoxAxebench() = default;

void BrivoxAxebench::DefineParameters() {
  for (int i = 0; i < kNumParams; ++i) {
    const ParamSpec& spec = kParamTable[i];
    IParam* pParam = GetParam(i);
    switch (spec.kind) {
      case ParamSpec::kOnOff:
        pParam->InitBool(spec.name, spec.defaultValue >= kSwitchOn, spec.label);
        break;
      case ParamSpec::kEnumerated:
        pParam->InitEnum(spec.name, static_cast<int>(spec.defaultValue), spec.NumTexts(),
                         spec.label);
        for (int value = 0; value < spec.NumTexts(); ++value) {
          pParam->SetDisplayText(value, spec.texts[value]);
        }
        break;
      case ParamSpec::kContinuous:
        pParam->InitDouble(spec.name, spec.defaultValue, spec.minValue, spec.maxValue, spec.step,
                           spec.label);
        break;
    }
  }
}

// ---- Editor

void BrivoxAxebench::BuildEditor() {
  // Owned here until the plug-in takes it, so a failure on the way frees it.
  auto graphics = std::make_unique<IGraphics>(this, kEditorWidth, kEditorHeight, 0);
  IGraphics* pGraphics = graphics.get();
  if (!PlugModuleHandle.empty()) {
    pGraphics->SetResourcePath(PlugModuleHandle);
  }
  pGraphics->AttachBackground(kBackgroundId, "resources/img/bkg.png");
  for (const BitmapFile& file : kBitmapFiles) {
    Bitmap(pGraphics, file.id);
  }

  const IRECT scopeArea(264, 360, 592, 574);
  mScopeIdx = pGraphics->AttachControl(new IOscilloscopeControl(this, scopeArea, kScopeColor));
  AttachAmpControls(pGraphics);
  AttachCabinetAndMicControls(pGraphics);
  AttachTopRow(pGraphics);

  AttachGraphics(graphics.release());
}

void BrivoxAxebench::AttachAmpControls(IGraphics* pGraphics) {
  const IBitmap knob = Bitmap(pGraphics, kAmpKnobId);
  for (const Place& place : kAmpKnobs) {
    const int idx = pGraphics->AttachControl(
        new IKnobMultiControl(this, place.x, place.y, place.param, &knob, kVertical, kKnobGearing));
    if (place.param >= kLow && place.param <= kHigh) {
      mToneControls[place.param - kLow] = idx;
    }
  }
  const IText captionStyle = TextStyle(kCaptionTextSize, kCaptionColor);
  for (const Area& caption : kAmpCaptions) {
    const IRECT area = RectOf(caption);
    pGraphics->AttachControl(new ICaptionControl(this, &area, caption.param, &captionStyle, false));
  }
  const IBitmap switchStrip = Bitmap(pGraphics, kSwitchId);
  for (const Place& place : kSectionSwitches) {
    pGraphics->AttachControl(new ISwitchControl(this, place.x, place.y, place.param, &switchStrip));
  }
}

void BrivoxAxebench::AttachCabinetAndMicControls(IGraphics* pGraphics) {
  const IText captionStyle = TextStyle(kCaptionTextSize, kCaptionColor);
  for (const Area& caption : kCabinetCaptions) {
    const IRECT area = RectOf(caption);
    pGraphics->AttachControl(new ICaptionControl(this, &area, caption.param, &captionStyle, false));
  }
  const IBitmap knob = Bitmap(pGraphics, kFlatKnobId);
  for (const Place& place : kMicKnobs) {
    pGraphics->AttachControl(
        new IKnobMultiControl(this, place.x, place.y, place.param, &knob, kVertical, kKnobGearing));
  }
  const IRECT micCaption = RectOf(kMicCaption);
  pGraphics->AttachControl(
      new ICaptionControl(this, &micCaption, kMicCaption.param, &captionStyle, false));

  AttachMicPictures(pGraphics);
  const IBitmap switchStrip = Bitmap(pGraphics, kSwitchId);
  pGraphics->AttachControl(
      new ISwitchControl(this, kMicSwitch.x, kMicSwitch.y, kMicSwitch.param, &switchStrip));
}

void BrivoxAxebench::AttachMicPictures(IGraphics* pGraphics) {
  IBitmap pictures[kNumMics];
  for (int i = 0; i < kNumMics; ++i) {
    pictures[i] = Bitmap(pGraphics, kSm57Id + i);
    mMicPictureX[i] = kMicBaseLeft;
    mMicPictureY[i] = kMicCentreLine - pictures[i].FrameHeight() / 2;
  }
  for (int i = 0; i < kNumMics; ++i) {
    mMicPictures[i] = pGraphics->AttachControl(
        new IBitmapControl(this, mMicPictureX[i], mMicPictureY[i], &pictures[i]));
  }
}

void BrivoxAxebench::AttachTopRow(IGraphics* pGraphics) {
  const IBitmap knob = Bitmap(pGraphics, kFlatKnobId);
  const IText valueStyle = TextStyle(kValueTextSize, kValueColor);
  for (const Place& place : kLevelKnobs) {
    pGraphics->AttachControl(new IKnobMultiControlText(this, place.x, place.y, place.param, &knob,
                                                       &valueStyle, true,
                                                       IKnobMultiControlText::kTextRight, 0));
  }

  const IText presetStyle = TextStyle(kPresetTextSize, kPresetColor);
  const IRECT presetArea(80, 8, 280, 24);
  pGraphics->AttachControl(new PresetFunctionsMenu(this, &presetArea, &presetStyle));

  // Bottom above top on purpose: the label hangs from y 575, centred on x 33,
  // in the lower left corner.
  const IRECT versionArea(31, 575, 35, 151);
  const std::string version = "v" + GetEffectVersionStr();
  pGraphics->AttachControl(new ITextControl(this, &versionArea, &valueStyle, version.c_str()));
}

// ---- Presets

void BrivoxAxebench::MakePresets() {
  MakePresetFromNamedParams("Default", {{kAmpSimulation, 1},
                                        {kCabinetEmulation, 1},
                                        {kMicEmulation, 1},
                                        {kHighGainStage, 1},
                                        {kHighGainTubeType, 0},
                                        {kPreAmpTubeType, 0},
                                        {kToneStackType, 0},
                                        {kPowerAmpTubeType, 1}});
  for (const FactoryPreset& preset : kFactoryPresets) {
    MakePresetFromBlob(preset.name, preset.blob, kBlobChunkSize);
  }
}

// ---- Audio

void BrivoxAxebench::Reset() {
  IMutexLock lock(this);
  const int rate = static_cast<int>(GetSampleRate());
  SizeScratch(GetBlockSize());

  mTubeAmp.SetSampleRate(rate);
  mTubeAmp.Reset();
  mTubeAmp.SetChannels(1);
  for (AudioProcessor* pStage :
       {static_cast<AudioProcessor*>(&mCabSim), static_cast<AudioProcessor*>(&mMicSim)}) {
    pStage->SetSampleRate(rate);
    pStage->Reset();
    pStage->SetOversampling(1);
    pStage->SetChannels(1);
  }
  std::fill(std::begin(mAppliedValues), std::end(mAppliedValues),
            std::numeric_limits<double>::quiet_NaN());
  mAmpFactor = 0;
  mAmpRate = 0;
  for (int i = 0; i < kNumParams; ++i) {
    OnParamChange(i);
  }
  // Also the high-gain stage, which the chain does not run while it is off.
  mTubeAmp.RestTubes();
  // The settling runs the cabinet and microphone only behind the amplifier;
  // otherwise they may still hold what they played before the reset.
  const bool settledBehindAmp = SectionOn(0);
  for (int section = 0; section < kNumSections; ++section) {
    mSectionRan[section] = settledBehindAmp && SectionOn(section);
  }
  SettleChain();
}

// The amplifier is settled whether or not it is switched on, so that
// switching it on later finds it at rest too. With it on, the cabinet and
// microphone run behind it as in a block: they are linear and stay silent on
// silence, but the amplifier's last slow swing still moves them.
void BrivoxAxebench::SettleChain() {
  DenormalGuard denormalGuard;
  const bool ampOn = GetParam(kAmpSimulation)->Value() >= kSwitchOn;
  const int chunk = static_cast<int>(mScratch.size());
  int remaining = SettleFrames(GetSampleRate());
  while (remaining > 0) {
    const int frames = std::min(chunk, remaining);
    std::fill(mScratch.begin(), mScratch.begin() + frames, 0.0);
    if (ampOn) {
      RunStages(mScratch.data(), frames);
    } else {
      mTubeAmp.Process(mScratch.data(), frames);
    }
    remaining -= frames;
  }
}

int BrivoxAxebench::SettleFrames(double sampleRate) {
  const double frames = std::ceil(sampleRate * kSettleSeconds);
  return frames > 0.0 ? static_cast<int>(std::min(frames, kMaxSettleFrames)) : 0;
}

void BrivoxAxebench::SizeScratch(int frames) {
  const int size = std::max(frames, 1);
  mScratch.resize(static_cast<size_t>(size));
  // Sized for High Quality, the larger factor, so that switching it while
  // audio runs finds the amplifier's buffers ready.
  mTubeAmp.SetMaxBlockSize(size, OversamplingFactor(true));
  mCabSim.SetMaxBlockSize(size);
  mMicSim.SetMaxBlockSize(size);
}

void BrivoxAxebench::ProcessDoubleReplacing(double** inputs, double** outputs, int nFrames) {
  if (nFrames < 1) {
    return;
  }
  DenormalGuard denormalGuard;
  if (static_cast<size_t>(nFrames) > mScratch.size()) {
    SizeScratch(nFrames);
  }
  double* mono = mScratch.data();
  const double* left = inputs[0];
  const double* right = inputs[1];
  for (int i = 0; i < nFrames; ++i) {
    mono[i] = (left[i] + right[i]) * 0.5;
  }

  const double inputGain = std::exp(GetParam(kInput)->Value() * kDbToGain);
  for (int i = 0; i < nFrames; ++i) {
    mono[i] *= inputGain;
  }
  RestSectionsSwitchedOn();
  RunStages(mono, nFrames);
  const double outputGain = std::exp(GetParam(kOutput)->Value() * kDbToGain);
  for (int i = 0; i < nFrames; ++i) {
    mono[i] *= outputGain;
  }

  std::copy(mono, mono + nFrames, outputs[0]);
  std::copy(mono, mono + nFrames, outputs[1]);

  IGraphics* pGraphics = GetGUI();
  if (!pGraphics) {
    return;
  }
  for (int i = 0; i < nFrames; ++i) {
    pGraphics->SetControlFromPlug(mScopeIdx, mono[i]);
  }
  pGraphics->SetAllControlsDirty();
}

void BrivoxAxebench::RunStages(double* mono, int frames) {
  for (int section = 0; section < kNumSections; ++section) {
    if (SectionOn(section)) {
      SectionStage(section).Process(mono, frames);
    }
  }
}

bool BrivoxAxebench::SectionOn(int section) const {
  return GetParam(kSectionSwitchParams[section])->Value() >= kSwitchOn;
}

AudioProcessor& BrivoxAxebench::SectionStage(int section) {
  AudioProcessor* const stages[kNumSections] = {&mTubeAmp, &mCabSim, &mMicSim};
  return *stages[section];
}

// A stage switched off keeps what it held when it stopped; carrying on from
// there would replay a note long gone. A stage switched on starts from rest
// instead, wherever and however often it was switched in between.
void BrivoxAxebench::RestSectionsSwitchedOn() {
  for (int section = 0; section < kNumSections; ++section) {
    const bool on = SectionOn(section);
    if (on && !mSectionRan[section]) {
      SectionStage(section).Rest();
    }
    mSectionRan[section] = on;
  }
}

// ---- Parameter changes

void BrivoxAxebench::OnParamChange(int paramIdx) {
  IMutexLock lock(this);
  const IParam* pParam = GetParam(paramIdx);
  if (!pParam) {
    return;
  }
  const double value = pParam->Value();
  if (value == mAppliedValues[paramIdx]) {
    return;
  }
  mAppliedValues[paramIdx] = value;
  const double normalized = pParam->GetNormalized();
  switch (paramIdx) {
    case kGain:
      mTubeAmp.mPreAmp.mGain = normalized;
      mTubeAmp.mPreAmp.mInputFilter->SetGain(normalized);
      break;
    case kHighGainStage:
      SetHighGainStage(value >= kSwitchOn);
      break;
    case kHighGainTubeType:
      if (pParam->Int() >= 0 && pParam->Int() < kNumPreAmpTubes) {
        const PreAmpTube& tube = kPreAmpTubes[pParam->Int()];
        ChangePreAmpTube(0, tube.highGainCurve, tube.highGainBias);
      }
      break;
    case kPreAmpTubeType:
      if (pParam->Int() >= 0 && pParam->Int() < kNumPreAmpTubes) {
        const PreAmpTube& tube = kPreAmpTubes[pParam->Int()];
        for (int stage = 1; stage <= 2; ++stage) {
          ChangePreAmpTube(stage, tube.preAmpCurve, tube.preAmpBias);
        }
      }
      break;
    case kToneStackType:
      SetToneStackType(value);
      break;
    case kLow:
    case kMid:
    case kHigh:
      SetToneControls();
      break;
    case kPresence:
      mTubeAmp.SetPresence(normalized);
      break;
    case kMasterVolume:
      mTubeAmp.mMaster = normalized;
      break;
    case kPowerAmpTubeType:
      if (pParam->Int() >= 0 && pParam->Int() < kNumPowerTubes) {
        ChangePowerTube(kPowerTubeCurves[pParam->Int()]);
      }
      break;
    case kSpeakerModel:
      mCabSim.SetSpeaker(pParam->Int());
      break;
    case kCabinetType:
      mCabSim.mClosedCabinet = value != 0.0;
      break;
    case kMicrophoneType:
      mMicSim.SetMicType(pParam->Int());
      ShowMicPicture(pParam->Int());
      break;
    case kMicDistance:
      mMicSim.SetDistance(normalized);
      MoveMicPicturesAcross(normalized);
      break;
    case kMicAngle:
      mMicSim.SetAngle(normalized);
      MoveMicPicturesDown(normalized);
      break;
    case kHighQuality:
      SetOversampling(value >= kSwitchOn);
      break;
    case kInputFilterType:
      mTubeAmp.mPreAmp.SetInputFilterType(pParam->Int());
      break;
    default:
      // Input, Output and the three section switches are read per block.
      break;
  }
}

// A new tube moves the stage's operating point, and its coupling high-pass
// would pass the step on as a thump; the stage is carried over to the new
// point instead, with whatever it is playing.
void BrivoxAxebench::ChangePreAmpTube(int stage, int curveIndex, double bias) {
  TubeStage& tube = mTubeAmp.mPreAmp.mStages[stage];
  const TubeStage::OperatingPoint from = mTubeAmp.PreAmpRest(stage);
  mTubeAmp.SetPreAmpTube(stage, curveIndex);
  tube.mBias = bias;
  tube.MoveOperatingPoint(from, mTubeAmp.PreAmpRest(stage));
}

void BrivoxAxebench::ChangePowerTube(int curveIndex) {
  TubeStage::OperatingPoint from[TubeAmp::kNumPowerStages];
  for (int stage = 0; stage < TubeAmp::kNumPowerStages; ++stage) {
    from[stage] = mTubeAmp.PowerRest(stage);
  }
  mTubeAmp.SetPowerTube(curveIndex);
  for (int stage = 0; stage < TubeAmp::kNumPowerStages; ++stage) {
    mTubeAmp.mPowerStages[stage].MoveOperatingPoint(from[stage], mTubeAmp.PowerRest(stage));
  }
}

// The chain does not run the stage while it is off, so it holds what it was
// playing when it was switched off; it comes back from rest instead.
void BrivoxAxebench::SetHighGainStage(bool on) {
  if (on && !mTubeAmp.mPreAmp.mHighGainOn) {
    mTubeAmp.RestHighGainStage();
  }
  mTubeAmp.mPreAmp.mHighGainOn = on;
}

void BrivoxAxebench::SetToneStackType(double value) {
  if (value == kToneStackNone) {
    // The stack keeps its last circuit, so choosing a type again restores it.
    mTubeAmp.mToneStackOn = false;
    for (int control : mToneControls) {
      GrayOutControl(control, true);
    }
    return;
  }
  mTubeAmp.mToneStackOn = true;
  mTubeAmp.SetToneStackType(static_cast<int>(value));
  for (int control : mToneControls) {
    GrayOutControl(control, false);
  }
  if (value == kToneStackWithoutMid) {
    GrayOutControl(mToneControls[kMidControl], true);
  }
}

void BrivoxAxebench::SetToneControls() {
  mTubeAmp.mHigh = GetParam(kHigh)->GetNormalized();
  mTubeAmp.mMid = GetParam(kMid)->GetNormalized();
  mTubeAmp.mLow = GetParam(kLow)->GetNormalized();
  mTubeAmp.mToneStack.SetControls(mTubeAmp.mLow, mTubeAmp.mMid, mTubeAmp.mHigh);
}

void BrivoxAxebench::ShowMicPicture(int type) {
  IGraphics* pGraphics = GetGUI();
  if (!pGraphics) {
    return;
  }
  for (int i = 0; i < kNumMics; ++i) {
    if (IControl* pPicture = pGraphics->GetControl(mMicPictures[i])) {
      pPicture->Hide(true);
    }
  }
  if (type >= 0 && type < kNumMics) {
    if (IControl* pPicture = pGraphics->GetControl(mMicPictures[type])) {
      pPicture->Hide(false);
    }
  }
}

void BrivoxAxebench::MoveMicPicturesAcross(double distance) {
  IGraphics* pGraphics = GetGUI();
  if (!pGraphics) {
    return;
  }
  for (int i = 0; i < kNumMics; ++i) {
    if (IControl* pPicture = pGraphics->GetControl(mMicPictures[i])) {
      pPicture->SetPosition(Travel(distance, kMicFarLeft, mMicPictureX[i]), pPicture->GetRECT().T);
    }
  }
}

void BrivoxAxebench::MoveMicPicturesDown(double angle) {
  IGraphics* pGraphics = GetGUI();
  if (!pGraphics) {
    return;
  }
  for (int i = 0; i < kNumMics; ++i) {
    if (IControl* pPicture = pGraphics->GetControl(mMicPictures[i])) {
      pPicture->SetPosition(pPicture->GetRECT().L, Travel(angle, kMicOffAxisTop, mMicPictureY[i]));
    }
  }
}

int BrivoxAxebench::OversamplingFactor(bool highQuality) const {
  const double workingRate = highQuality ? kHighQualityRate : kStandardQualityRate;
  return static_cast<int>(std::lround(workingRate / GetSampleRate()));
}

// Re-initialising the amplifier clears its resamplers and tone stack, so it
// happens only when the factor or the rate really changes: at rates where
// both settings round to one factor, High Quality changes nothing.
void BrivoxAxebench::SetOversampling(bool highQuality) {
  const int factor = std::max(OversamplingFactor(highQuality), 1);
  const int rate = static_cast<int>(GetSampleRate());
  if (factor == mAmpFactor && rate == mAmpRate) {
    return;
  }
  mAmpFactor = factor;
  mAmpRate = rate;
  mTubeAmp.SetOversampling(factor);
  mTubeAmp.SetSampleRate(rate);
  mTubeAmp.Reset();
  mTubeAmp.SetChannels(1);
}

void BrivoxAxebench::GrayOutControl(int controlIdx, bool gray) {
  IGraphics* pGraphics = GetGUI();
  if (IControl* pControl = pGraphics ? pGraphics->GetControl(controlIdx) : nullptr) {
    pControl->GrayOut(gray);
  }
}
