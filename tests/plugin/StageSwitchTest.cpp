#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "PlugTestKit.h"

// A stage switched off keeps whatever it held; switched on again, it must
// start from rest, so that what comes out is what it makes of the signal from
// then on and nothing of a note it was cut off in.

namespace {

constexpr double kMinus100Db = 1e-5;
constexpr double kMinus290Db = 3.1622776601683795e-15;
// A preset brings new tubes too, and carrying the running stages over to
// their operating points leaves rounding steps of its own, near -289 dBFS.
constexpr double kMinus280Db = 1e-14;

// What switches a stage off and on again: one switch, or a preset with the
// stage off and back to the one played (all four open the cabinet's back as
// well). On silence, switching back on must stay below quietOnSilence.
struct Switch {
  std::string what;
  int preset;
  std::function<void(BrivoxAxebench&)> off;
  std::function<void(BrivoxAxebench&)> on;
  double quietOnSilence;
};

Switch SingleSwitch(const char* what, int param) {
  return {what, 1, [param](BrivoxAxebench& plug) { SetParam(plug, param, 0.0); },
          [param](BrivoxAxebench& plug) { SetParam(plug, param, 1.0); }, kMinus290Db};
}

Switch RoundTrip(int preset, int other) {
  return {std::to_string(preset) + " -> " + std::to_string(other) + " -> " + std::to_string(preset),
          preset, [other](BrivoxAxebench& plug) { ASSERT_TRUE(plug.RestorePreset(other)); },
          [preset](BrivoxAxebench& plug) { ASSERT_TRUE(plug.RestorePreset(preset)); }, kMinus280Db};
}

std::vector<Switch> Switches() {
  return {SingleSwitch("Amp Simulation", kAmpSimulation),
          SingleSwitch("High Gain stage", kHighGainStage),
          SingleSwitch("Cabinet Emulation", kCabinetEmulation),
          SingleSwitch("Mic. Emulation", kMicEmulation),
          RoundTrip(1, 2),
          RoundTrip(7, 3),
          RoundTrip(11, 5),
          RoundTrip(0, 6)};
}

// Runs the plug-in in blocks of a fixed size and keeps the left output.
class Session {
 public:
  Session(double rate, int blockSize, int preset) : mPlug(NewPlug()), mBlock(blockSize) {
    mPlug->SetSampleRate(rate);
    mPlug->SetBlockSize(blockSize);
    EXPECT_TRUE(mPlug->RestorePreset(preset));
    mPlug->Reset();
  }

  BrivoxAxebench& Plug() { return *mPlug; }

  // A loud 196 Hz tone, until it is cut off.
  void Note(double seconds) {
    const double rate = mPlug->GetSampleRate();
    Run(seconds, [rate](long n) { return 0.5 * std::sin(2 * M_PI * 196.0 * n / rate); });
  }

  // The peak of the output over the silence.
  double Silence(double seconds) {
    return Run(seconds, [](long) { return 0.0; });
  }

 private:
  double Run(double seconds, const std::function<double(long)>& signal) {
    const long total = std::lround(mPlug->GetSampleRate() * seconds);
    const int size = static_cast<int>(mBlock.inLeft.size());
    double peak = 0.0;
    for (long start = 0; start < total; start += size) {
      const int frames = static_cast<int>(std::min<long>(size, total - start));
      for (int i = 0; i < frames; ++i) {
        mBlock.inLeft[i] = mBlock.inRight[i] = signal(mTime + i);
      }
      mBlock.Run(*mPlug, frames);
      mTime += frames;
      for (int i = 0; i < frames; ++i) {
        peak = std::max(peak, std::fabs(mBlock.outLeft[i]));
      }
    }
    return peak;
  }

  std::unique_ptr<BrivoxAxebench> mPlug;
  StereoBlock mBlock;
  long mTime = 0;
};

double Dbfs(double peak) { return 20 * std::log10(peak); }

constexpr double kRates[] = {44100.0, 96000.0};
constexpr int kBlockSizes[] = {64, 512, 1999};

template <typename Check>
void ForEveryCase(Check check) {
  for (const Switch& s : Switches()) {
    for (double rate : kRates) {
      for (int blockSize : kBlockSizes) check(s, rate, blockSize);
    }
  }
}

std::string Case(const Switch& s, double rate, int blockSize) {
  return s.what + " at " + std::to_string(static_cast<int>(rate)) + " Hz in blocks of " +
         std::to_string(blockSize);
}

enum class LeadIn { kNote, kSilence };

// Plays the lead-in, switches the stage off, lets 3 s of silence pass,
// switches it on again and answers the output's peak over the next half
// second.
double PeakAfterSwitchingBackOn(const Switch& s, double rate, int blockSize, LeadIn leadIn) {
  Session session(rate, blockSize, s.preset);
  if (leadIn == LeadIn::kNote) {
    session.Note(0.3);
  } else {
    session.Silence(0.1);
  }
  s.off(session.Plug());
  session.Silence(3.0);
  s.on(session.Plug());
  return session.Silence(0.5);
}

}  // namespace

TEST(StageSwitch, AStageCutOffMidNoteComesBackFromRest) {
  ForEveryCase([](const Switch& s, double rate, int blockSize) {
    const double peak = PeakAfterSwitchingBackOn(s, rate, blockSize, LeadIn::kNote);
    EXPECT_LT(peak, kMinus100Db) << Case(s, rate, blockSize) << ": " << Dbfs(peak) << " dBFS";
  });
}

// A stage switched off on silence already rests where the chain's rounding
// holds it; bringing it to rest must not step it off that.
TEST(StageSwitch, ASwitchOnSilenceStaysSilent) {
  ForEveryCase([](const Switch& s, double rate, int blockSize) {
    const double peak = PeakAfterSwitchingBackOn(s, rate, blockSize, LeadIn::kSilence);
    EXPECT_LT(peak, s.quietOnSilence) << Case(s, rate, blockSize) << ": " << Dbfs(peak) << " dBFS";
  });
}

// With the amplifier off, a reset settles neither the cabinet nor the
// microphone; one switched back on at the reset must still start from rest.
TEST(StageSwitch, AStageSwitchedBackOnAtAResetWithTheAmplifierOffComesBackFromRest) {
  for (int param : {kCabinetEmulation, kMicEmulation}) {
    Session session(44100.0, 512, 1);
    session.Note(0.3);
    SetParam(session.Plug(), param, 0.0);
    SetParam(session.Plug(), kAmpSimulation, 0.0);
    session.Silence(0.1);
    SetParam(session.Plug(), param, 1.0);
    session.Plug().Reset();
    const double peak = session.Silence(0.5);
    EXPECT_LT(peak, kMinus100Db) << session.Plug().GetParam(param)->GetName() << ": " << Dbfs(peak)
                                 << " dBFS";
  }
}
