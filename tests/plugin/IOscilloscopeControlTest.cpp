#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <memory>
#include <thread>
#include <vector>

#include "platform/framework/editor/IGraphics.h"
#include "plugin/IOscilloscopeControl.h"

namespace {

// The editor's scope: 328 × 214 pixels, half height 107, centre line y 467.
const IRECT kScopeArea(264, 360, 592, 574);
const IColor kWhite(255, 255, 255, 255);

struct ScopeFixture {
  ScopeFixture() : graphics(nullptr, 728, 609) {
    pScope = new IOscilloscopeControl(nullptr, kScopeArea, kWhite);
    graphics.AttachControl(pScope);
  }

  void Feed(double sample, int count) {
    for (int i = 0; i < count; ++i) pScope->SetValueFromPlug(sample);
  }
  // One full window of a constant, closed by its uncounted 513th call.
  void Window(double sample) { Feed(sample, 513); }

  std::vector<double> Bars() const {
    double values[IOscilloscopeControl::kHistorySize];
    const int count = pScope->Snapshot(values);
    return std::vector<double>(values, values + count);
  }

  bool Lit(int x, int y) { return graphics.GetDrawBitmap().GetPixel(x, y) != gfx::Color{}; }

  IGraphics graphics;
  IOscilloscopeControl* pScope;
};

}  // namespace

TEST(Scope, EachWindowAveragesItsFirst512SamplesAndIgnoresThe513th) {
  ScopeFixture f;
  struct Step {
    int calls;
    size_t bars;
  };
  const Step steps[] = {{512, 0}, {1, 1}, {512, 1}, {1, 2}};
  for (const Step& step : steps) {
    f.Feed(0.5, step.calls);
    EXPECT_EQ(f.Bars().size(), step.bars);
  }
  // The closing sample of a window counts for nothing.
  f.Feed(0.5, 512);
  f.Feed(1000.0, 1);
  EXPECT_NEAR(f.Bars().back(), 0.89966, 1e-5);
}

TEST(Scope, AWindowsMeanBecomesASignedShareOfA60DbRange) {
  struct Case {
    double sample;
    double value;
  };
  const Case cases[] = {
      {0.5, 0.8996566}, {-0.5, -0.8996566}, {1.0, 1.0},    {3.0, 1.0},  {-1.0, -1.0},
      {0.0, 0.0},       {0.001, 0.0},       {-0.001, 0.0}, {1e-9, 0.0}, {0.01, 1.0 / 3},
  };
  ScopeFixture f;
  for (const Case& c : cases) f.Window(c.sample);
  const std::vector<double> bars = f.Bars();
  ASSERT_EQ(bars.size(), sizeof cases / sizeof cases[0]);
  for (size_t i = 0; i < bars.size(); ++i) {
    EXPECT_NEAR(bars[i], cases[i].value, 1e-6) << cases[i].sample;
  }
}

TEST(Scope, ANonNumberSpoilsOnlyItsOwnWindow) {
  ScopeFixture f;
  f.Feed(0.5, 100);
  f.Feed(std::nan(""), 1);
  f.Feed(0.5, 412);  // the last of these closes the window
  f.Window(0.5);
  const std::vector<double> bars = f.Bars();
  ASSERT_EQ(bars.size(), 2u);
  EXPECT_TRUE(std::isnan(bars[0]));
  EXPECT_NEAR(bars[1], 0.89966, 1e-5);
  EXPECT_NO_FATAL_FAILURE(f.graphics.Draw());
  EXPECT_FALSE(f.Lit(265, 400));
  EXPECT_TRUE(f.Lit(269, 400));
}

TEST(Scope, FillsTheWidthThenEachNewBarEntersAtTheLeftAndTheRightmostDrops) {
  ScopeFixture f;
  // 82 distinct levels, then two more.
  auto level = [](int k) { return std::pow(10.0, -k / 40.0); };
  for (int k = 0; k < 82; ++k) f.Window(level(k));
  const std::vector<double> full = f.Bars();
  ASSERT_EQ(full.size(), 82u);  // 82 × 4 = 328 pixels

  f.Window(level(82));
  std::vector<double> bars = f.Bars();
  ASSERT_EQ(bars.size(), 82u);
  EXPECT_NEAR(bars[0], (60.0 - 82 / 2.0) / 60.0, 1e-9);
  EXPECT_EQ(std::vector<double>(bars.begin() + 1, bars.end()),
            std::vector<double>(full.begin(), full.end() - 1));

  f.Window(level(83));
  bars = f.Bars();
  EXPECT_NEAR(bars[0], (60.0 - 83 / 2.0) / 60.0, 1e-9);
  EXPECT_NEAR(bars[1], (60.0 - 82 / 2.0) / 60.0, 1e-9);
  EXPECT_EQ(std::vector<double>(bars.begin() + 2, bars.end()),
            std::vector<double>(full.begin(), full.end() - 2));
}

TEST(Scope, BarsRiseFromOrHangBelowTheCentreLineThreePixelsWideEveryFour) {
  ScopeFixture f;
  f.Window(0.5);   // 0.89966: from y 370 (574 - 203.26) to the centre line 467
  f.Window(-1.0);  // from the centre line down to the bottom edge
  f.Window(0.0);   // no bar
  f.graphics.Draw();
  struct Probe {
    int x, y;
    bool lit;
  };
  const Probe probes[] = {
      {264, 370, true},  {266, 466, true},  {264, 369, false}, {264, 467, false},
      {267, 400, false}, {263, 400, false}, {268, 467, true},  {270, 573, true},
      {268, 466, false}, {272, 467, false}, {272, 466, false},
  };
  for (const Probe& p : probes) {
    EXPECT_EQ(f.Lit(p.x, p.y), p.lit) << p.x << ", " << p.y;
  }
}

TEST(Scope, TheNewestOfAFullScopeIsDrawnAtTheLeft) {
  ScopeFixture f;
  for (int k = 0; k < 81; ++k) f.Window(0.0);
  f.Window(1.0);  // the 82nd value, at x 588
  f.graphics.Draw();
  EXPECT_TRUE(f.Lit(588, 400));
  EXPECT_FALSE(f.Lit(264, 400));

  f.Window(-1.0);  // the 83rd enters at x 264, the 82nd drops out
  f.graphics.Draw();
  EXPECT_FALSE(f.Lit(588, 400));
  EXPECT_TRUE(f.Lit(264, 500));
}

TEST(Scope, AGreyedScopeDrawsNothingButKeepsTakingSamples) {
  ScopeFixture f;
  f.pScope->GrayOut(true);
  f.Window(1.0);
  f.graphics.Draw();
  EXPECT_FALSE(f.Lit(264, 400));
  EXPECT_FALSE(f.pScope->IsGrayed());  // the control's own flag, not the surface's fading

  f.Window(1.0);
  f.pScope->GrayOut(false);
  f.graphics.Draw();
  EXPECT_TRUE(f.Lit(264, 400));
  EXPECT_TRUE(f.Lit(268, 400));
}

TEST(Scope, TakesNoMouseInput) {
  ScopeFixture f;
  EXPECT_EQ(f.graphics.GetMouseControlIdx(300, 400), -1);
}

TEST(Scope, AReaderOnAnotherThreadAlwaysSeesAWholeHistory) {
  // Windows cycle through three levels, so no two neighbours of a consistent
  // copy are equal (the oldest bar, which the first bar after filling meets,
  // is window 0 against window 82); a copy taken halfway through a shift
  // repeats a value.
  const double levels[] = {0.5, -0.5, 0.25};
  ScopeFixture f;
  std::atomic<bool> done{false};
  std::thread audio([&] {
    for (int window = 0; window < 20000; ++window) f.Window(levels[window % 3]);
    done = true;
  });
  int torn = 0;
  int copies = 0;
  for (; !done; ++copies) {
    const std::vector<double> bars = f.Bars();
    if (bars.size() > 82) ++torn;
    for (size_t i = 1; i < bars.size(); ++i) {
      if (bars[i] == bars[i - 1]) ++torn;
    }
  }
  audio.join();
  EXPECT_EQ(torn, 0) << copies;
  EXPECT_EQ(f.Bars().size(), 82u);
}
