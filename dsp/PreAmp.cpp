#include "dsp/PreAmp.h"

namespace {

struct StageSetup {
  double plateResistance;
  double cathodeResistance;
  double bias;
  double cathodeCutoffHz;
  double couplingCutoffHz;
  double plateOffset;
};

// The cathode corners are applied once, at the stages' initial 44100 Hz, and
// are never recomputed: at 352.8 kHz the cathode filters act at 8 x 86 Hz.
constexpr StageSetup kStageSetups[PreAmp::kNumStages] = {
    // plate R, cathode R, bias, cathode Hz, coupling Hz, plate offset
    {100000.0, 2700.0, 2.2, 86.0, 30.0, 334.0},
    {100000.0, 820.0, 3.3, 86.0, 30.0, 334.0},
    {100000.0, 820.0, 1.2, 86.0, 30.0, 348.0},
};

}  // namespace

// The first filter gets no Gain: it passes silence until the owner's reset
// applies the parameters.
PreAmp::PreAmp() : mInputFilter(&mAxebenchFilter) {
  for (int i = 0; i < kNumStages; ++i) {
    const StageSetup& setup = kStageSetups[i];
    TubeStage& stage = mStages[i];
    stage.mPlateResistance = setup.plateResistance;
    stage.mCathodeResistance = setup.cathodeResistance;
    stage.mBias = setup.bias;
    stage.SetCathodeCutoff(setup.cathodeCutoffHz);
    stage.SetCouplingCutoff(setup.couplingCutoffHz);
    stage.mPlateOffset = setup.plateOffset;
  }
}

double PreAmp::ProcessSample(double x) {
  double s = x;
  if (mHighGainOn) {
    s = mStages[0].ProcessSample(x);
  }
  mInputFilter->ProcessSample(&s);
  s = mStages[1].ProcessSample(s);
  s = mStages[2].ProcessSample(s);
  if (mHighGainOn) {
    s = 0.5 * s;
  }
  return s;
}

void PreAmp::SetSampleRate(int rate) {
  mSampleRate = rate;
  for (TubeStage& stage : mStages) {
    stage.SetSampleRate(rate);
  }
  mInputFilter->mSampleRate = rate;
}

InputFilter* PreAmp::MakeInputFilter(int type) {
  switch (type) {
    case 1:
      mFenderFilter = InputFilterFender();
      return &mFenderFilter;
    case 2:
      mMarshallFilter = InputFilterMarshall();
      return &mMarshallFilter;
    case 3:
      mMesaFilter = InputFilterMesa();
      return &mMesaFilter;
    default:
      mAxebenchFilter = InputFilterAxebench();
      return &mAxebenchFilter;
  }
}

void PreAmp::SetInputFilterType(int type) {
  mInputFilter = MakeInputFilter(type);
  mInputFilter->mSampleRate = mSampleRate;
  mInputFilter->SetGain(mGain);
}
