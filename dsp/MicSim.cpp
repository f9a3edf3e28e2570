/*
 * Models a microphone with six cascaded filters and a fixed level. Each instance copies the model
 * table and designs the model's filters at the working rate. SetMicType chains into SetDistance,
 * while the angle low-pass is designed only by SetAngle. ProcessSamples runs the filters in series
 * over each block and then scales by the model's level.
 */
#include "dsp/MicSim.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "dsp/NyquistGuard.h"

namespace MicSim {

namespace {

// clang-format off
const MicModel kMicModels[MicSim::kNumMics] = {
  //   highPass  peak1                   peak2                   lowPass   proximity shelf         level
  //   Freq        Freq      Q  GainDb     Freq      Q  GainDb     Freq     Freq  FarDb  NearDb      Db
  {     120.f,   6000.f,  1.4f,    8.f,  8000.f,  5.7f,   -8.f,  12000.f,  150.0,   3.0,   14.0,   -6.0},  // "Dyn. 57"
  {      90.f,   5000.f, 1.16f,    8.f,  5500.f,   8.f,  -18.f,  12000.f,  120.0,   3.0,   12.0,   -6.0},  // "Dyn. 421"
  {      80.f,   5000.f,  1.9f,    3.f,  8000.f,  3.8f,   -6.f,  12000.f,  130.0,   6.0,   12.0,   -5.0},  // "Cond. 414"
  {      70.f,   9000.f,  2.6f,   -6.f,  4000.f, 1.41f,   -6.f,  12000.f,  130.0,   3.0,    9.0,   -3.0},  // "Cond. 87"
};
// clang-format on

constexpr int kFilterOrder = 3;
constexpr double kAngleLowPassQ = 0.707;
constexpr double kOnAxisCornerHz = 20000.0;
constexpr double kOffAxisCornerHz = 4000.0;  // at 45 degrees

// ln 10 / 20, turning decibels into a gain through exp.
constexpr double kDbToNeper = 0.1151292546497;

}  // namespace

// Each instance holds its own copy of the four models, and every lookup reads that copy.
MicSim::MicSim() { std::copy(std::begin(kMicModels), std::end(kMicModels), mMics); }

void MicSim::SetMicType(int index) {
  // An index out of range picks the nearest model rather than failing.
  mMicType = std::clamp(index, 0, kNumMics - 1);
  const MicModel& m = mMics[mMicType];
  const int rate = mRate;
  mHighPass.Setup(kFilterOrder, 1.0, NyquistGuard::NormalisedSingle(m.highPassFreq, rate));
  mPeaks[0].Setup(1.0, NyquistGuard::NormalisedSingle(m.peak1Freq, rate), m.peak1GainDb, m.peak1Q);
  mPeaks[1].Setup(1.0, NyquistGuard::NormalisedSingle(m.peak2Freq, rate), m.peak2GainDb, m.peak2Q);
  mLowPass.Setup(kFilterOrder, 1.0, NyquistGuard::NormalisedSingle(m.lowPassFreq, rate));
  // The proximity shelf depends on the model, so it is redesigned here with the distance kept from
  // before.
  SetDistance(mDistance);
}

void MicSim::SetDistance(double distance) {
  mDistance = distance;
  const MicModel& m = mMics[mMicType];
  // Distance 0 gives the near gain and 1 the far gain: the first model at 0.5 gets 3 + 0.5 × 11 =
  // 8.5 dB.
  const double gainDb =
      m.shelfGainFarDb + (1.0 - distance) * (m.shelfGainNearDb - m.shelfGainFarDb);
  // The corner is twice shelfFreq, so 300 Hz for the first model.
  mProximityShelf.Setup(1, 1.0, NyquistGuard::Normalised(2.0 * m.shelfFreq, mRate), gainDb);
}

void MicSim::SetAngle(double angle) {
  mAngle = angle;
  // Angle 0 gives 20000 Hz, 1 gives 4000 Hz and 0.5 gives 12000 Hz.
  const double cornerHz = (1.0 - angle) * (kOnAxisCornerHz - kOffAxisCornerHz) + kOffAxisCornerHz;
  mAngleLowPass.Setup(1.0, NyquistGuard::Normalised(cornerHz, mRate), kAngleLowPassQ);
}

void MicSim::RestStage() {
  Dsp::Cascade* const filters[] = {&mHighPass, &mPeaks[0],       &mPeaks[1],
                                   &mLowPass,  &mProximityShelf, &mAngleLowPass};
  for (Dsp::Cascade* filter : filters) {
    filter->Reset();
  }
}

void MicSim::Prepare() {
  // mRate must be set before SetMicType, whose designs read it.
  mRate = mSampleRate * mOversampling;
  SetMicType(mMicType);
}

void MicSim::ProcessSamples(double* samples, int frames) {
  Dsp::Cascade* const filters[] = {&mHighPass, &mPeaks[0],       &mPeaks[1],
                                   &mLowPass,  &mProximityShelf, &mAngleLowPass};
  Dsp::Cascade::ProcessInSeries(filters, static_cast<int>(std::size(filters)), frames, samples);
  // -6 dB becomes exp(-0.6908), about 0.501.
  const double level = std::exp(mMics[mMicType].levelDb * kDbToNeper);
  for (int i = 0; i < frames; ++i) {
    samples[i] *= level;
  }
}

}  // namespace MicSim
