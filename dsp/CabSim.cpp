#include "dsp/CabSim.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "dsp/NyquistGuard.h"

namespace CabSim {

namespace {

// clang-format off
const SpeakerModel kSpeakerModels[CabSim::kNumSpeakers] = {
  //    highPass     lowShelf              peak1                  peak2                 highShelf       lowPass          closedHighPass
  //    Freq     Q   Freq  Slope  GainDb    Freq      Q  GainDb    Freq     Q  GainDb    Freq  GainDb     Freq       Q     Q   Freq
  {    130.f, 0.9f, 400.f,  0.7f,   -3.f, 1600.f,  2.7f,   -8.f, 2500.f,  1.f,    8.f, 5000.f,  -20.f, 10000.f, 0.707f, 1.11, 111.0},  // "Green M"
  {    130.f, 0.9f, 400.f,  0.7f,   -3.f, 1500.f, 2.39f,   -5.f, 2500.f,  1.f,    4.f, 5000.f,  -20.f, 10000.f, 0.707f, 1.14,  99.7},  // "Cream 65"
  {    130.f, 1.5f, 400.f,  0.7f,   -6.f, 1500.f,  2.5f,  -12.f, 2500.f, 0.8f,    7.f, 5000.f,  -20.f, 10000.f, 0.707f,  1.2, 120.0},  // "Modern 75"
  {    130.f, 0.9f, 400.f,  0.7f,   -3.f, 1500.f, 2.39f,   -4.f, 3000.f, 0.6f,    4.f, 5000.f,  -20.f, 10000.f, 0.707f, 1.16, 116.0},  // "Vintage Reissue"
};
// clang-format on

// The closed-back copy is added with this weight. The fast high-pass inverts,
// so the net effect is a boost between its corner and 200 Hz.
constexpr double kClosedBackWeight = -0.3;
constexpr double kClosedLowPassHz = 200.0;

// 10^(-6/20): the cabinet's fixed output level.
const double kOutputLevel = std::exp(-0.6907755278982);

}  // namespace

CabSim::CabSim() { std::copy(std::begin(kSpeakerModels), std::end(kSpeakerModels), mSpeakers); }

void CabSim::SetSpeaker(int index) {
  mSpeaker = std::clamp(index, 0, kNumSpeakers - 1);
  const SpeakerModel& s = mSpeakers[mSpeaker];
  const int rate = mRate;
  mHighPass.SetupFast(NyquistGuard::NormalisedSingle(s.highPassFreq, rate), s.highPassQ);
  mLowShelf.SetupFast(NyquistGuard::NormalisedSingle(s.lowShelfFreq, rate), s.lowShelfGainDb,
                      s.lowShelfSlope);
  mPeaks[0].Setup(1.0, NyquistGuard::NormalisedSingle(s.peak1Freq, rate), s.peak1GainDb, s.peak1Q);
  mPeaks[1].Setup(1.0, NyquistGuard::NormalisedSingle(s.peak2Freq, rate), s.peak2GainDb, s.peak2Q);
  mHighShelf.Setup(8, 1.0, NyquistGuard::NormalisedSingle(s.highShelfFreq, rate),
                   s.highShelfGainDb);
  mLowPass.SetupFast(NyquistGuard::NormalisedSingle(s.lowPassFreq, rate), s.lowPassQ);
  mClosedHighPass.SetupFast(NyquistGuard::Normalised(s.closedHighPassFreq, rate),
                            s.closedHighPassQ);
}

void CabSim::ReserveScratch(int workingFrames) {
  if (workingFrames > static_cast<int>(mClosedCopy.size())) {
    mClosedCopy.resize(workingFrames);
  }
}

void CabSim::RestStage() {
  Dsp::Cascade* const speaker[] = {&mHighPass, &mLowShelf,  &mPeaks[0],
                                   &mPeaks[1], &mHighShelf, &mLowPass};
  for (Dsp::Cascade* filter : speaker) {
    filter->Reset();
  }
  RestClosedBack();
}

void CabSim::RestClosedBack() {
  mClosedHighPass.Reset();
  mClosedLowPass.Reset();
}

void CabSim::Prepare() {
  mRate = mSampleRate * mOversampling;
  mClosedLowPass.Setup(2, 1.0, NyquistGuard::Normalised(kClosedLowPassHz, mRate));
  SetSpeaker(mSpeaker);
}

void CabSim::ProcessSamples(double* samples, int frames) {
  if (mClosedCabinet && !mClosedBackRan) {
    RestClosedBack();
  }
  mClosedBackRan = mClosedCabinet;
  if (mClosedCabinet) {
    ProcessWithClosedBack(samples, frames);
  } else {
    Dsp::Cascade* const speaker[] = {&mHighPass, &mLowShelf,  &mPeaks[0],
                                     &mPeaks[1], &mHighShelf, &mLowPass};
    Dsp::Cascade::ProcessInSeries(speaker, static_cast<int>(std::size(speaker)), frames, samples);
  }
  for (int i = 0; i < frames; ++i) {
    samples[i] *= kOutputLevel;
  }
}

// The closed back's filters take the speaker's output as a branch. They run
// in one series with the speaker's, which taps the speaker's output off
// before them; the branch is then weighted in.
void CabSim::ProcessWithClosedBack(double* samples, int frames) {
  ReserveScratch(frames);
  double* speakerOutput = mClosedCopy.data();
  Dsp::Cascade* const filters[] = {&mHighPass,  &mLowShelf, &mPeaks[0],       &mPeaks[1],
                                   &mHighShelf, &mLowPass,  &mClosedHighPass, &mClosedLowPass};
  constexpr int kSpeakerFilters = 6;
  Dsp::Cascade::ProcessInSeriesTapped(filters, static_cast<int>(std::size(filters)),
                                      kSpeakerFilters, frames, samples, speakerOutput);
  for (int i = 0; i < frames; ++i) {
    samples[i] = speakerOutput[i] + kClosedBackWeight * samples[i];
  }
}

}  // namespace CabSim
