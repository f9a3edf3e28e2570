#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "PlugTestKit.h"
#include "platform/framework/ByteChunk.h"
#include "platform/framework/ProcessingLimits.h"

namespace {

constexpr double kMinus100Db = 1e-5;
constexpr double kMinus120Db = 1e-6;

// A plug-in at the rate with the preset restored, reset as a host does when
// it activates the plug-in.
std::unique_ptr<BrivoxAxebench> FreshPlug(double rate, int preset) {
  std::unique_ptr<BrivoxAxebench> plug = NewPlug();
  plug->SetSampleRate(rate);
  plug->SetBlockSize(512);
  EXPECT_TRUE(plug->RestorePreset(preset));
  plug->Reset();
  return plug;
}

// Runs `seconds` of a signal through the plug-in in blocks of 512 frames and
// returns the left output; `between` runs before each block.
std::vector<double> Render(BrivoxAxebench& plug, double seconds,
                           const std::function<double(int)>& signal,
                           const std::function<void(int)>& between = nullptr) {
  const int total = static_cast<int>(plug.GetSampleRate() * seconds);
  std::vector<double> out;
  StereoBlock block(512);
  for (int start = 0; start < total; start += 512) {
    if (between) between(start);
    const int frames = std::min(512, total - start);
    for (int i = 0; i < frames; ++i) {
      block.inLeft[i] = block.inRight[i] = signal(start + i);
    }
    block.Run(plug, frames);
    out.insert(out.end(), block.outLeft.begin(), block.outLeft.begin() + frames);
  }
  return out;
}

double Silence(int) { return 0.0; }

double Dbfs(double peak) { return 20 * std::log10(peak); }

// The parameters that pick a tube, each with its six tubes.
constexpr int kTubeParams[] = {kHighGainTubeType, kPreAmpTubeType, kPowerAmpTubeType};
constexpr int kNumTubes = 6;

std::function<double(int)> Tone(double rate) {
  return [rate](int n) { return 0.3 * std::sin(2 * M_PI * 196.0 * n / rate); };
}

double Peak(const std::vector<double>& samples, size_t from = 0, size_t to = SIZE_MAX) {
  double peak = 0.0;
  for (size_t i = from; i < std::min(to, samples.size()); ++i) {
    peak = std::max(peak, std::fabs(samples[i]));
  }
  return peak;
}

// The largest step from one sample to the next within [from, to).
double LargestStep(const std::vector<double>& samples, size_t from, size_t to) {
  double largest = 0.0;
  for (size_t i = std::max<size_t>(from, 1); i < std::min(to, samples.size()); ++i) {
    largest = std::max(largest, std::fabs(samples[i] - samples[i - 1]));
  }
  return largest;
}

double LargestDifference(const std::vector<double>& a, const std::vector<double>& b) {
  double largest = 0.0;
  for (size_t i = 0; i < std::min(a.size(), b.size()); ++i) {
    largest = std::max(largest, std::fabs(a[i] - b[i]));
  }
  return largest;
}

}  // namespace

TEST(Reset, SilenceAfterAResetStaysSilentAtEveryPresetAndRate) {
  for (double rate : {44100.0, 96000.0}) {
    for (int preset = 0; preset < BrivoxAxebench::kNumPresets; ++preset) {
      auto plug = FreshPlug(rate, preset);
      const double peak = Peak(Render(*plug, 2.0, Silence));
      EXPECT_LT(peak, kMinus120Db) << plug->GetPresetName(preset) << " at " << rate << " Hz: "
                                   << 20 * std::log10(peak) << " dBFS";
    }
  }
}

// What the chain played before a reset does not outlast it.
TEST(Reset, ANoteBeforeAResetLeavesNothingAfterIt) {
  for (int preset : {1, 3, 9}) {
    auto plug = FreshPlug(44100.0, preset);
    Render(*plug, 0.3, Tone(44100.0));
    plug->Reset();
    const double peak = Peak(Render(*plug, 1.0, Silence));
    EXPECT_LT(peak, kMinus120Db) << plug->GetPresetName(preset) << ": " << Dbfs(peak) << " dBFS";
  }
}

TEST(Reset, ASignalRightAfterAResetSoundsAsAfterASecondOfSilence) {
  for (int preset : {0, 1, 3, 8, 11}) {
    auto rested = FreshPlug(44100.0, preset);
    Render(*rested, 1.0, Silence);
    auto fresh = FreshPlug(44100.0, preset);
    const double difference =
        LargestDifference(Render(*rested, 0.5, Tone(44100.0)), Render(*fresh, 0.5, Tone(44100.0)));
    EXPECT_LT(difference, kMinus100Db) << fresh->GetPresetName(preset);
  }
}

// A restore that repeats what the plug-in holds must not restart a stage in
// the middle of a note.
TEST(Reset, RestoringWhatThePlugInHoldsLeavesASustainedToneAlone) {
  struct Case {
    const char* what;
    std::function<void(BrivoxAxebench&)> restore;
  };
  const Case cases[] = {
      {"the saved state",
       [](BrivoxAxebench& plug) {
         ByteChunk chunk;
         ASSERT_TRUE(plug.SerializeState(chunk));
         ASSERT_GT(plug.UnserializeState(chunk, 0), 0);
       }},
      {"the current preset", [](BrivoxAxebench& plug) { plug.RestorePreset(4); }},
      {"High Quality again",
       [](BrivoxAxebench& plug) { SetParam(plug, kHighQuality, plug.GetParam(kHighQuality)->Value()); }},
      {"the input filter type again",
       [](BrivoxAxebench& plug) {
         SetParam(plug, kInputFilterType, plug.GetParam(kInputFilterType)->Value());
       }},
  };
  for (const Case& c : cases) {
    auto undisturbed = FreshPlug(44100.0, 4);
    auto restored = FreshPlug(44100.0, 4);
    const std::vector<double> expected = Render(*undisturbed, 0.5, Tone(44100.0));
    const std::vector<double> got = Render(*restored, 0.5, Tone(44100.0), [&](int start) {
      if (start == 512 * 20) c.restore(*restored);
    });
    EXPECT_LT(LargestDifference(expected, got), kMinus100Db) << c.what;
  }
}

TEST(Reset, ANewRateStillReachesTheAmplifiersCoefficients) {
  auto plug = FreshPlug(44100.0, 4);
  plug->SetSampleRate(96000.0);
  plug->Reset();
  auto direct = FreshPlug(96000.0, 4);
  EXPECT_EQ(StagePeek::Factor(plug->mTubeAmp), StagePeek::Factor(direct->mTubeAmp));
  EXPECT_EQ(StagePeek::Rate(plug->mTubeAmp), 96000);
  EXPECT_LT(LargestDifference(Render(*plug, 0.3, Tone(96000.0)), Render(*direct, 0.3, Tone(96000.0))),
            kMinus100Db);
}

TEST(Reset, HighQualityChangesNothingWhereBothSettingsGiveOneFactor) {
  constexpr double kRate = 1234567.8;  // factor 1 either way
  auto undisturbed = FreshPlug(kRate, 4);
  auto toggled = FreshPlug(kRate, 4);
  const std::vector<double> expected = Render(*undisturbed, 0.05, Tone(kRate));
  const std::vector<double> got = Render(*toggled, 0.05, Tone(kRate), [&](int start) {
    if (start == 512 * 20) SetParam(*toggled, kHighQuality, 1.0 - toggled->GetParam(kHighQuality)->Value());
  });
  EXPECT_EQ(StagePeek::Factor(toggled->mTubeAmp), 1);
  EXPECT_LT(LargestDifference(expected, got), kMinus100Db);
}

// A host may choose a preset, or a single tube, before the first block after
// a reset: the stages must take the new tubes' operating points over without
// a thump.
TEST(Reset, APresetChosenRightAfterAResetStaysSilentAtEveryPresetAndRate) {
  for (double rate : {44100.0, 96000.0}) {
    for (int preset = 0; preset < BrivoxAxebench::kNumPresets; ++preset) {
      auto plug = ResetPlug(rate);
      ASSERT_TRUE(plug->RestorePreset(preset));
      const double peak = Peak(Render(*plug, 2.0, Silence));
      EXPECT_LT(peak, kMinus100Db) << plug->GetPresetName(preset) << " at " << rate << " Hz: "
                                   << Dbfs(peak) << " dBFS";
    }
  }
}

TEST(Reset, ATubeChosenRightAfterAResetStaysSilentAtEveryTubeAndRate) {
  for (double rate : {44100.0, 96000.0}) {
    for (int param : kTubeParams) {
      for (int tube = 0; tube < kNumTubes; ++tube) {
        auto plug = ResetPlug(rate);
        SetParam(*plug, param, tube);
        const double peak = Peak(Render(*plug, 2.0, Silence));
        EXPECT_LT(peak, kMinus100Db) << plug->GetParam(param)->GetName() << " " << tube << " at "
                                     << rate << " Hz: " << Dbfs(peak) << " dBFS";
      }
    }
  }
}


// The high-gain stage does not run while it is switched off, so the settling
// of a reset cannot bring it to rest; a preset that switches it on must not
// find it where it was left.
TEST(Reset, AHighGainStageSwitchedOffAtTheResetRestsAllTheSame) {
  constexpr int kHighGainOff = 2;  // "Clean Brit 30"
  for (int preset : {0, 1, 7, 11}) {
    auto plug = FreshPlug(44100.0, kHighGainOff);
    ASSERT_TRUE(plug->RestorePreset(preset));
    const double peak = Peak(Render(*plug, 2.0, Silence));
    EXPECT_LT(peak, kMinus100Db) << plug->GetPresetName(preset) << ": " << Dbfs(peak) << " dBFS";
  }
}

// Under a held note a new tube may only change what the note sounds like: the
// output may step by what the new tube's level differs from the old one's,
// beyond the note's own steps, but no more. A thump, or a stage that loses
// what it is playing, steps far beyond that on a quiet note.
TEST(Reset, ATubeChangedUnderAHeldNoteStepsNoMoreThanTheNewLevelDoes) {
  constexpr double kQuietNote = 0.01;
  constexpr double kMargin = 1.5;
  for (double rate : {44100.0, 96000.0}) {
    auto note = [rate](int n) { return kQuietNote * std::sin(2 * M_PI * 196.0 * n / rate); };
    const int change = 512 * 40;
    const int window = static_cast<int>(rate * 0.02);
    for (int param : kTubeParams) {
      for (int tube = 0; tube < kNumTubes; ++tube) {
        auto plug = ResetPlug(rate);
        if (plug->GetParam(param)->Int() == tube) continue;
        const std::vector<double> changed = Render(*plug, 0.6, note, [&](int start) {
          if (start == change) SetParam(*plug, param, tube);
        });
        auto steady = ResetPlug(rate);
        SetParam(*steady, param, tube);
        steady->Reset();
        const std::vector<double> after = Render(*steady, 0.6, note);

        const double levelChange = std::fabs(Peak(after, change, change + 4 * window) -
                                             Peak(changed, change - 4 * window, change));
        const double noteSteps = std::max(LargestStep(changed, change - 4 * window, change),
                                          LargestStep(after, change, change + 4 * window));
        EXPECT_LT(LargestStep(changed, change, change + window),
                  kMargin * (noteSteps + levelChange))
            << plug->GetParam(param)->GetName() << " " << tube << " at " << rate << " Hz";
      }
    }
  }
}

// A reset runs a quarter of a second of silence, but never more frames than
// at the highest rate a host may set, whatever rate reaches it.
TEST(Reset, SettlingIsBoundedWhateverTheRate) {
  constexpr double kHighest = kMaxSampleRate;
  constexpr int kMostFrames = static_cast<int>(kHighest / 4);
  EXPECT_EQ(BrivoxAxebench::SettleFrames(44100.0), 11025);
  EXPECT_EQ(BrivoxAxebench::SettleFrames(1000.0), 250);
  EXPECT_EQ(BrivoxAxebench::SettleFrames(kHighest), kMostFrames);
  for (double absurd : {4294967295.0, 1e300, std::numeric_limits<double>::infinity()}) {
    EXPECT_EQ(BrivoxAxebench::SettleFrames(absurd), kMostFrames) << absurd;
  }
  for (double none : {0.0, -44100.0, std::numeric_limits<double>::quiet_NaN()}) {
    EXPECT_EQ(BrivoxAxebench::SettleFrames(none), 0) << none;
  }
}

// At the ends of the rates a host may set (a factor of 353 at 1 kHz, 1 at
// 1536 kHz) a reset completes and a preset takes its tubes over silently.
TEST(Reset, APresetChosenAfterAResetAtTheLowestAndHighestRatesStaysSilent) {
  for (double rate : {1000.0, kMaxSampleRate}) {
    auto plug = ResetPlug(rate);
    for (int preset : {1, 8}) {
      ASSERT_TRUE(plug->RestorePreset(preset));
      const double peak = Peak(Render(*plug, 0.5, Silence));
      EXPECT_LT(peak, kMinus100Db) << plug->GetPresetName(preset) << " at " << rate << " Hz: "
                                   << Dbfs(peak) << " dBFS";
    }
  }
}
