#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "dsp/MicSim.h"
#include "tests/dsp/StageProbe.h"

namespace {

using StageProbe::Db;
using StageProbe::ImpulseResponse;
using StageProbe::PrepareAt;
using StageProbe::ResponseAt;

// Opens the microphone's filters to the tests.
class MicProbe : public MicSim::MicSim {
 public:
  using MicSim::mAngleLowPass;
  using MicSim::mHighPass;
  using MicSim::mLowPass;
  using MicSim::mPeaks;
  using MicSim::mProximityShelf;

  std::complex<double> FilterChain(double f) const {
    return mHighPass.Response(f) * mPeaks[0].Response(f) * mPeaks[1].Response(f) *
           mLowPass.Response(f) * mProximityShelf.Response(f) * mAngleLowPass.Response(f);
  }
};

// The cookbook low-pass has gain Q at its corner.
constexpr double kAngleLowPassQ = 0.707;

struct PlacementCase {
  const char* name;
  int mic;
  double distance;  // normalised, 0 .. 30 cm
  double angle;     // normalised, 0 .. 45 degrees
  double shelfDb;
  double shelfCornerHz;
  double angleCornerHz;
  double levelDb;
};

const PlacementCase kPlacements[] = {
    {"plug-in defaults", 0, 5.0 / 30.0, 30.0 / 45.0, 12.1667, 300.0, 28000.0 / 3.0, -6.0},
    {"Cond. 87 at 30 cm", 3, 1.0, 30.0 / 45.0, 3.0, 260.0, 28000.0 / 3.0, -3.0},
    {"Dyn. 421 on axis", 1, 0.0, 0.0, 12.0, 240.0, 20000.0, -6.0},
    {"Cond. 414 at 45 degrees", 2, 0.5, 1.0, 9.0, 260.0, 4000.0, -5.0},
};

TEST(MicSimTest, PlacementShapesTheShelfAndTheAngleLowPass) {
  for (const PlacementCase& c : kPlacements) {
    MicProbe mic;
    PrepareAt(mic, 44100);
    mic.SetMicType(c.mic);
    mic.SetDistance(c.distance);
    mic.SetAngle(c.angle);
    EXPECT_NEAR(Db(mic.mProximityShelf.Response(0.0)), c.shelfDb, 1e-4) << c.name;
    EXPECT_NEAR(Db(mic.mProximityShelf.Response(c.shelfCornerHz / 44100.0)), c.shelfDb / 2.0, 1e-4)
        << c.name;
    EXPECT_NEAR(std::abs(mic.mAngleLowPass.Response(c.angleCornerHz / 44100.0)), kAngleLowPassQ,
                1e-9)
        << c.name;

    const std::vector<double> impulse = ImpulseResponse(mic);
    for (double hz : {60.0, 300.0, 1000.0, 5000.0, 8000.0, 15000.0}) {
      EXPECT_NEAR(Db(ResponseAt(impulse, hz, 44100)) - Db(mic.FilterChain(hz / 44100.0)), c.levelDb,
                  1e-6)
          << c.name << " at " << hz;
    }
  }
}

TEST(MicSimTest, ANewMicrophoneKeepsTheDistance) {
  MicProbe mic;
  PrepareAt(mic, 44100);
  mic.SetDistance(1.0);
  mic.SetMicType(2);
  EXPECT_NEAR(Db(mic.mProximityShelf.Response(0.0)), 6.0, 1e-9);
}

// A new rate through SetOversampling alone leaves the angle low-pass at the
// old rate; the plug-in's reset re-applies the angle afterwards.
TEST(MicSimTest, AngleLowPassFollowsTheRateOnlyThroughSetAngle) {
  MicProbe mic;
  PrepareAt(mic, 44100);
  mic.SetAngle(0.5);
  mic.SetSampleRate(48000);
  mic.SetOversampling(1);
  EXPECT_NEAR(std::abs(mic.mAngleLowPass.Response(12000.0 / 44100.0)), kAngleLowPassQ, 1e-9);
  // The other filters moved: the 12 kHz low-pass is -3 dB at 12 kHz of 48 kHz.
  EXPECT_NEAR(Db(mic.mLowPass.Response(12000.0 / 48000.0)), -3.0103, 1e-3);

  mic.SetAngle(0.5);
  EXPECT_NEAR(std::abs(mic.mAngleLowPass.Response(12000.0 / 48000.0)), kAngleLowPassQ, 1e-9);
}

// Below 40 kHz the on-axis angle low-pass (20 kHz) and below 24 kHz the
// 12 kHz low-pass would reach Nyquist; the stage must stay stable there.
TEST(MicSimTest, StaysStableAtLowRates) {
  for (int rate : {8000, 11025, 16000, 22050, 32000}) {
    for (int type = 0; type < MicSim::MicSim::kNumMics; ++type) {
      MicSim::MicSim mic;
      PrepareAt(mic, rate);
      mic.SetMicType(type);
      mic.SetDistance(0.0);
      mic.SetAngle(0.0);
      EXPECT_TRUE(StageProbe::StaysFiniteAndDecays(mic, rate))
          << rate << " Hz, microphone " << type;
    }
  }
}

}  // namespace
