#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

#include "PlugTestKit.h"
#include "platform/framework/ByteChunk.h"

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

std::function<double(int)> Tone(double rate) {
  return [rate](int n) { return 0.3 * std::sin(2 * M_PI * 196.0 * n / rate); };
}

double Peak(const std::vector<double>& samples) {
  double peak = 0.0;
  for (double v : samples) peak = std::max(peak, std::fabs(v));
  return peak;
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
