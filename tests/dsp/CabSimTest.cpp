#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "dsp/CabSim.h"
#include "tests/dsp/StageProbe.h"

namespace {

using StageProbe::Db;
using StageProbe::ImpulseResponse;
using StageProbe::PrepareAt;
using StageProbe::ResponseAt;

// Opens the cabinet's filters to the tests.
class CabProbe : public CabSim::CabSim {
 public:
  using CabSim::mClosedHighPass;
  using CabSim::mClosedLowPass;
  using CabSim::mHighPass;
  using CabSim::mHighShelf;
  using CabSim::mLowPass;
  using CabSim::mLowShelf;
  using CabSim::mPeaks;
  using CabSim::mSpeaker;
};

// Closed-back minus open-back response of one speaker, in dB.
class ClosedVersusOpen {
 public:
  ClosedVersusOpen(int speaker, int rate = 44100) : mRate(rate) {
    mOpen = Measure(speaker, false);
    mClosed = Measure(speaker, true);
  }

  double At(double hz) const {
    return Db(ResponseAt(mClosed, hz, mRate)) - Db(ResponseAt(mOpen, hz, mRate));
  }

 private:
  std::vector<double> Measure(int speaker, bool closed) const {
    CabSim::CabSim cabinet;
    PrepareAt(cabinet, mRate);
    cabinet.SetSpeaker(speaker);
    cabinet.mClosedCabinet = closed;
    return ImpulseResponse(cabinet);
  }

  int mRate;
  std::vector<double> mOpen;
  std::vector<double> mClosed;
};

TEST(CabSimTest, ClosedBackRaisesTheLowMidsOnly) {
  const ClosedVersusOpen speaker0(0);
  // Hz, expected difference in dB, tolerance
  const double cases[][3] = {
      {120.0, 2.35, 0.1}, {135.0, 2.54, 0.1}, {150.0, 2.42, 0.1},  {200.0, 1.31, 0.1},
      {20.0, 0.0, 0.5},   {40.0, 0.0, 0.5},   {59.0, 0.0, 0.5},    {301.0, 0.0, 0.5},
      {500.0, 0.0, 0.5},  {2000.0, 0.0, 0.5}, {15000.0, 0.0, 0.5},
  };
  for (const auto& c : cases) {
    EXPECT_NEAR(speaker0.At(c[0]), c[1], c[2]) << c[0] << " Hz";
  }
}

TEST(CabSimTest, ClosedBackPeakOfEachSpeaker) {
  // speaker, peak in dB, at Hz
  const double cases[][3] = {
      {0, 2.54, 135.0}, {1, 2.64, 125.0}, {2, 2.64, 140.5}, {3, 2.60, 138.0}};
  for (const auto& c : cases) {
    const ClosedVersusOpen speaker(static_cast<int>(c[0]));
    double peak = -100.0;
    double peakHz = 0.0;
    for (double hz = 100.0; hz <= 180.0; hz += 0.5) {
      const double difference = speaker.At(hz);
      if (difference > peak) {
        peak = difference;
        peakHz = hz;
      }
    }
    EXPECT_NEAR(peak, c[1], 0.1) << "speaker " << c[0];
    EXPECT_NEAR(peakHz, c[2], 3.0) << "speaker " << c[0];
  }
}

TEST(CabSimTest, OpenCabinetInvertsPolarity) {
  for (int speaker = 0; speaker < CabSim::CabSim::kNumSpeakers; ++speaker) {
    CabSim::CabSim cabinet;
    PrepareAt(cabinet, 44100);
    cabinet.SetSpeaker(speaker);
    cabinet.mClosedCabinet = false;
    EXPECT_LT(ImpulseResponse(cabinet, 1)[0], 0.0) << "speaker " << speaker;
  }
}

// The open cabinet is its six filters in a row, 6 dB down, and the high shelf
// spans 0 dB at 0 Hz to -20 dB at Nyquist for every speaker.
TEST(CabSimTest, OutputIsTheSpeakerChainSixDbDown) {
  for (int speaker = 0; speaker < CabSim::CabSim::kNumSpeakers; ++speaker) {
    CabProbe cabinet;
    PrepareAt(cabinet, 48000);
    cabinet.SetSpeaker(speaker);
    cabinet.mClosedCabinet = false;
    EXPECT_NEAR(Db(cabinet.mHighShelf.Response(0.0)), 0.0, 1e-9);
    EXPECT_NEAR(Db(cabinet.mHighShelf.Response(0.5)), -20.0, 1e-9);

    const std::vector<double> impulse = ImpulseResponse(cabinet);
    for (double hz : {50.0, 130.0, 400.0, 1600.0, 2500.0, 5000.0, 10000.0, 20000.0}) {
      const double f = hz / 48000.0;
      const std::complex<double> chain =
          cabinet.mHighPass.Response(f) * cabinet.mLowShelf.Response(f) *
          cabinet.mPeaks[0].Response(f) * cabinet.mPeaks[1].Response(f) *
          cabinet.mHighShelf.Response(f) * cabinet.mLowPass.Response(f);
      EXPECT_NEAR(Db(ResponseAt(impulse, hz, 48000)) - Db(chain), -6.0, 1e-6)
          << "speaker " << speaker << " at " << hz;
    }
  }
}

TEST(CabSimTest, ANewRateKeepsTheSpeaker) {
  CabProbe cabinet;
  PrepareAt(cabinet, 44100);
  cabinet.SetSpeaker(2);
  cabinet.SetOversampling(2);
  EXPECT_EQ(cabinet.mSpeaker, 2);
  // Speaker 2's first peak: -12 dB at 1500 Hz, now at 88.2 kHz.
  EXPECT_NEAR(Db(cabinet.mPeaks[0].Response(1500.0 / 88200.0)), -12.0, 1e-3);
}

TEST(CabSimTest, OpenCabinetLeavesTheClosedBackFiltersAlone) {
  CabProbe cabinet;
  PrepareAt(cabinet, 44100);
  cabinet.SetSpeaker(0);
  std::vector<double> noise = StageProbe::Noise(256);
  cabinet.Process(noise.data(), 256);
  const Dsp::BiquadSection highPass = cabinet.mClosedHighPass.Section(0);
  const Dsp::BiquadSection lowPass = cabinet.mClosedLowPass.Section(0);
  ASSERT_NE(highPass.w1, 0.0);

  cabinet.mClosedCabinet = false;
  noise = StageProbe::Noise(256);
  cabinet.Process(noise.data(), 256);
  EXPECT_EQ(cabinet.mClosedHighPass.Section(0).w1, highPass.w1);
  EXPECT_EQ(cabinet.mClosedHighPass.Section(0).w2, highPass.w2);
  EXPECT_EQ(cabinet.mClosedLowPass.Section(0).w1, lowPass.w1);
  EXPECT_EQ(cabinet.mClosedLowPass.Section(0).w2, lowPass.w2);
}

// Closed again, the back starts from rest: nothing of what it held when the
// cabinet was opened comes out.
TEST(CabSimTest, ClosingTheBackAgainStartsItFromRest) {
  CabProbe reopened;
  CabProbe rested;
  for (CabProbe* cabinet : {&reopened, &rested}) {
    PrepareAt(*cabinet, 44100);
    std::vector<double> noise = StageProbe::Noise(256);
    cabinet->Process(noise.data(), 256);
    cabinet->mClosedCabinet = false;
    std::vector<double> silence(4410, 0.0);
    cabinet->Process(silence.data(), 4410);
    cabinet->mClosedCabinet = true;
  }
  rested.mClosedHighPass.Reset();
  rested.mClosedLowPass.Reset();
  std::vector<double> reopenedOut(1024, 0.0);
  std::vector<double> restedOut(1024, 0.0);
  reopened.Process(reopenedOut.data(), 1024);
  rested.Process(restedOut.data(), 1024);
  EXPECT_EQ(reopenedOut, restedOut);
}

// The closed-back copy lives in a buffer sized ahead; a block beyond the
// announced size grows it and sounds the same as smaller blocks.
TEST(CabSimTest, BlockSizeDoesNotChangeTheOutput) {
  const std::vector<double> input = StageProbe::Noise(4096);
  CabSim::CabSim whole;
  PrepareAt(whole, 44100);
  whole.SetMaxBlockSize(64);
  whole.SetSpeaker(1);
  std::vector<double> wholeOut = input;
  whole.Process(wholeOut.data(), 4096);

  CabSim::CabSim pieces;
  PrepareAt(pieces, 44100);
  pieces.SetMaxBlockSize(64);
  pieces.SetSpeaker(1);
  std::vector<double> piecesOut = input;
  for (int start = 0; start < 4096; start += 37) {
    pieces.Process(piecesOut.data() + start, std::min(37, 4096 - start));
  }
  EXPECT_EQ(piecesOut, wholeOut);
}

// Below 44.1 kHz several corners would reach Nyquist (the 10 kHz low-pass
// first); the stage must stay stable there.
TEST(CabSimTest, StaysStableAtLowRates) {
  for (int rate : {8000, 11025, 16000, 22050, 32000}) {
    for (int speaker = 0; speaker < CabSim::CabSim::kNumSpeakers; ++speaker) {
      CabSim::CabSim cabinet;
      PrepareAt(cabinet, rate);
      cabinet.SetSpeaker(speaker);
      EXPECT_TRUE(StageProbe::StaysFiniteAndDecays(cabinet, rate))
          << rate << " Hz, speaker " << speaker;
    }
  }
}

}  // namespace
