#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/filters/BiquadHighPass.h"
#include "platform/filters/BiquadLowPass.h"
#include "platform/filters/BiquadLowShelf.h"
#include "platform/filters/BiquadPeak.h"
#include "platform/filters/ButterHighPass.h"
#include "platform/filters/ButterHighShelf.h"
#include "platform/filters/ButterLowPass.h"
#include "platform/filters/ButterLowShelf.h"
#include "platform/filters/Cascade.h"
#include "platform/filters/ChebyIILowPass.h"
#include "platform/filters/FastMath.h"
#include "platform/filters/FrameForm.h"
#include "tests/platform/filters/WithinRounding.h"

namespace {

std::vector<double> Noise(int length) {
  std::vector<double> samples(length);
  unsigned state = 12345;
  for (double& sample : samples) {
    state = state * 1664525u + 1013904223u;
    sample = static_cast<double>(state >> 8) / (1u << 24) * 2.0 - 1.0;
  }
  return samples;
}

// One filter of every kind of design in the kit.
class CascadeTest : public ::testing::Test {
 protected:
  Dsp::ButterLowPass butterLow;
  Dsp::ButterHighPass butterHigh;
  Dsp::ButterLowShelf lowShelf;
  Dsp::ButterHighShelf highShelf;
  Dsp::ChebyIILowPass cheby;
  Dsp::BiquadLowPass biquadLow;
  Dsp::BiquadLowPass biquadLowFast;
  Dsp::BiquadHighPass biquadHigh;
  Dsp::BiquadHighPass biquadHighFast;
  Dsp::BiquadLowShelf biquadShelf;
  Dsp::BiquadLowShelf biquadShelfFast;
  Dsp::BiquadPeak peak;

  void DesignAll() {
    butterLow.Setup(5, 1.0, 0.1);
    butterHigh.Setup(3, 1.0, 0.02);
    lowShelf.Setup(1, 1.0, 0.01, 12.0);
    highShelf.Setup(8, 1.0, 0.11, -20.0);
    cheby.Setup(6, 1.0, 0.0625, 9.0);
    biquadLow.Setup(1.0, 0.2, 0.707);
    biquadLowFast.SetupFast(0.2, 0.707);
    biquadHigh.Setup(1.0, 0.003, 0.9);
    biquadHighFast.SetupFast(0.003, 0.9);
    biquadShelf.Setup(1.0, 0.009, -3.0, 0.7);
    biquadShelfFast.SetupFast(0.009, -3.0, 0.7);
    peak.Setup(1.0, 0.04, 8.0, 1.0);
  }

  std::vector<Dsp::Cascade*> All() {
    return {&butterLow,      &butterHigh,  &lowShelf,        &highShelf,
            &cheby,          &biquadLow,   &biquadLowFast,   &biquadHigh,
            &biquadHighFast, &biquadShelf, &biquadShelfFast, &peak};
  }
};

// The impulse response, taken to the frequency domain, must match Response:
// this ties the per-sample loop to the stored design.
TEST_F(CascadeTest, ProcessAgreesWithResponse) {
  DesignAll();
  for (Dsp::Cascade* filter : All()) {
    std::vector<double> impulse(1 << 15, 0.0);
    impulse[0] = 1.0;
    filter->Process(static_cast<int>(impulse.size()), impulse.data());
    for (double f : {0.0, 0.013, 0.1, 0.25, 0.4, 0.5}) {
      std::complex<double> spectrum = 0.0;
      for (size_t n = 0; n < impulse.size(); ++n) {
        spectrum += impulse[n] * std::polar(1.0, -2.0 * Dsp::kPi * f * n);
      }
      const std::complex<double> expected = filter->Response(f);
      EXPECT_NEAR(spectrum.real(), expected.real(), 1e-6) << filter->NumSections() << " at " << f;
      EXPECT_NEAR(spectrum.imag(), expected.imag(), 1e-6) << filter->NumSections() << " at " << f;
    }
  }
}

TEST_F(CascadeTest, ARedesignKeepsTheStateAndResetClearsIt) {
  const std::vector<double> input = Noise(600);
  DesignAll();
  std::vector<std::vector<double>> straight;
  for (Dsp::Cascade* filter : All()) {
    straight.push_back(input);
    filter->Process(600, straight.back().data());
    filter->Reset();
  }

  // The same designs, redone between two halves, must not disturb the output.
  std::vector<std::vector<double>> split;
  for (Dsp::Cascade* filter : All()) {
    split.push_back(input);
    filter->Process(300, split.back().data());
  }
  DesignAll();
  for (size_t i = 0; i < All().size(); ++i) {
    All()[i]->Process(300, split[i].data() + 300);
    EXPECT_EQ(split[i], straight[i]) << "filter " << i;
  }

  for (size_t i = 0; i < All().size(); ++i) {
    std::vector<double> again = input;
    All()[i]->Reset();
    All()[i]->Process(600, again.data());
    EXPECT_EQ(again, straight[i]) << "filter " << i;
  }
}

TEST_F(CascadeTest, ANewDesignTakesEffectOnTheNextSample) {
  Dsp::BiquadPeak filter;
  filter.Setup(1.0, 0.05, 6.0, 1.0);
  std::vector<double> block = Noise(64);
  filter.Process(64, block.data());
  const double w1 = filter.Section(0).w1;
  const double w2 = filter.Section(0).w2;

  filter.Setup(1.0, 0.2, -6.0, 2.0);
  const Dsp::BiquadSection& s = filter.Section(0);
  double next = 0.5;
  const double w = next + s.c1 * w1 + s.c2 * w2;
  const double expected = s.b0 * w + s.b1 * w1 + s.b2 * w2;
  filter.Process(1, &next);
  EXPECT_DOUBLE_EQ(next, expected);
}

TEST_F(CascadeTest, SkipStepsOverInterleavedSamples) {
  const std::vector<double> mono = Noise(257);
  for (int skip : {0, 1, 2, 5}) {
    const int stride = skip + 1;
    std::vector<double> interleaved(mono.size() * stride, 7.0);
    for (size_t i = 0; i < mono.size(); ++i) {
      interleaved[i * stride] = mono[i];
    }
    DesignAll();
    cheby.Reset();
    std::vector<double> expected = mono;
    cheby.Process(static_cast<int>(expected.size()), expected.data());
    cheby.Reset();
    cheby.Process(static_cast<int>(mono.size()), interleaved.data(), skip);
    for (size_t i = 0; i < interleaved.size(); ++i) {
      if (i % stride == 0) {
        ASSERT_EQ(interleaved[i], expected[i / stride]) << "skip " << skip << " at " << i;
      } else {
        ASSERT_EQ(interleaved[i], 7.0) << "skip " << skip << " touched " << i;
      }
    }
  }
}

TEST_F(CascadeTest, BlockSplittingGivesTheSameOutput) {
  const std::vector<double> input = Noise(1000);
  DesignAll();
  std::vector<double> whole = input;
  highShelf.Process(1000, whole.data());

  const std::vector<int> splits[] = {
      {1000}, {1, 999}, {7, 64, 0, 500, 429}, std::vector<int>(1000, 1)};
  for (const std::vector<int>& blocks : splits) {
    highShelf.Reset();
    std::vector<double> pieces = input;
    int offset = 0;
    for (int frames : blocks) {
      highShelf.Process(frames, pieces.data() + offset);
      offset += frames;
    }
    EXPECT_EQ(pieces, whole) << blocks.size() << " blocks";
  }
}

}  // namespace

namespace {

// `actual` is `expected` to the bit, or, where the frame form takes the
// filter at `factor`, within rounding.
void ExpectSameFilter(const std::vector<double>& actual, const std::vector<double>& expected,
                      const Dsp::Cascade& filter, int factor) {
  if (!Dsp::FrameForm::Covers(filter.NumSections(), factor)) {
    EXPECT_EQ(actual, expected);
    return;
  }
  ExpectWithinRounding(actual, expected);
}

// Holding with ProcessHeld is holding by hand and filtering with Process, to
// the bit outside the frame form, for every section count and the factors
// the resampling uses; the filter's state carries on the same way into the
// next block.
TEST_F(CascadeTest, ProcessHeldIsHoldingThenFiltering) {
  const std::vector<double> input = Noise(37);
  for (Dsp::Cascade* filter :
       {static_cast<Dsp::Cascade*>(&biquadLow), static_cast<Dsp::Cascade*>(&cheby),
        static_cast<Dsp::Cascade*>(&highShelf)}) {
    for (int factor : {1, 2, 7, 8}) {
      SCOPED_TRACE(testing::Message() << filter->NumSections() << " sections, factor " << factor);
      DesignAll();
      filter->Reset();
      std::vector<double> expected;
      for (double sample : input) {
        expected.insert(expected.end(), factor, sample);
      }
      filter->Process(static_cast<int>(expected.size()), expected.data());
      const std::vector<double> expectedStates = States(*filter);

      DesignAll();
      filter->Reset();
      std::vector<double> held(input.size() * factor + 1, 7.0);
      filter->ProcessHeld(20, factor, input.data(), held.data());
      filter->ProcessHeld(17, factor, input.data() + 20, held.data() + 20 * factor);
      ExpectSameFilter(std::vector<double>(held.begin(), held.end() - 1), expected, *filter,
                       factor);
      EXPECT_EQ(held.back(), 7.0);
      ExpectSameFilter(States(*filter), expectedStates, *filter, factor);
    }
  }
}

// ProcessDecimated gives the samples of Process at 0, factor, 2 factor, ...
// (to the bit outside the frame form), leaves its input alone, advances the
// state through every sample, including a tail shorter than a factor, and
// gives the same in place.
TEST_F(CascadeTest, ProcessDecimatedPicksFromTheFilteredBlock) {
  for (Dsp::Cascade* filter :
       {static_cast<Dsp::Cascade*>(&biquadHigh), static_cast<Dsp::Cascade*>(&cheby),
        static_cast<Dsp::Cascade*>(&highShelf)}) {
    for (int factor : {1, 2, 7, 8}) {
      for (int count : {0, 5, 9, 56, 61}) {
        SCOPED_TRACE(testing::Message() << filter->NumSections() << " sections, factor " << factor
                                        << ", count " << count);
        const std::vector<double> input = Noise(count);
        DesignAll();
        filter->Reset();
        std::vector<double> filtered = input;
        filter->Process(count, filtered.data());
        const std::vector<double> expectedStates = States(*filter);

        DesignAll();
        filter->Reset();
        const int groups = count / factor;
        std::vector<double> out(groups + 1, 7.0);
        std::vector<double> in = input;
        filter->ProcessDecimated(count, factor, in.data(), out.data());
        std::vector<double> picked;
        for (int group = 0; group < groups; ++group) {
          picked.push_back(filtered[group * factor]);
        }
        ExpectSameFilter(std::vector<double>(out.begin(), out.end() - 1), picked, *filter, factor);
        EXPECT_EQ(out[groups], 7.0);
        EXPECT_EQ(in, input);
        ExpectSameFilter(States(*filter), expectedStates, *filter, factor);

        const std::vector<double> states = States(*filter);
        DesignAll();
        filter->Reset();
        filter->ProcessDecimated(count, factor, in.data(), in.data());
        EXPECT_EQ(std::vector<double>(in.begin(), in.begin() + groups),
                  std::vector<double>(out.begin(), out.end() - 1));
        EXPECT_EQ(States(*filter), states);
      }
    }
  }
}

// Before a design the filter passes samples through, held or decimated.
TEST(CascadeUndesignedTest, HeldAndDecimatedPassThrough) {
  Dsp::BiquadPeak filter;
  const std::vector<double> input = {1.0, -2.0, 3.0};
  std::vector<double> held(6);
  filter.ProcessHeld(3, 2, input.data(), held.data());
  EXPECT_EQ(held, (std::vector<double>{1.0, 1.0, -2.0, -2.0, 3.0, 3.0}));
  std::vector<double> picked(2);
  filter.ProcessDecimated(5, 2, held.data(), picked.data());
  EXPECT_EQ(picked, (std::vector<double>{1.0, -2.0}));
}

// A series of filters run together ends with the output and the states of
// running them one by one, to the bit, however many sections they add up to
// (past the interleaving limit included) and across blocks.
TEST_F(CascadeTest, ProcessInSeriesIsEachFilterInTurn) {
  const std::vector<double> input = Noise(300);
  const std::vector<std::vector<int>> series = {
      {5},                   // one filter of a single section
      {0, 4},                // 3 + 3 sections
      {2, 3, 6, 7, 11, 10},  // 1 + 4 + 1 + 1 + 1 + 1: a speaker's set
      {3, 4, 1, 0, 8},       // 4 + 3 + 2 + 3 + 1 = 13, past the limit
  };
  for (const std::vector<int>& members : series) {
    SCOPED_TRACE(testing::Message() << members.size() << " filters");
    DesignAll();
    std::vector<Dsp::Cascade*> filters;
    for (int index : members) {
      filters.push_back(All()[index]);
      filters.back()->Reset();
    }
    std::vector<double> expected = input;
    std::vector<std::vector<double>> expectedStates;
    for (Dsp::Cascade* filter : filters) {
      filter->Process(300, expected.data());
      expectedStates.push_back(States(*filter));
    }

    DesignAll();
    for (Dsp::Cascade* filter : filters) {
      filter->Reset();
    }
    std::vector<double> output = input;
    const int count = static_cast<int>(filters.size());
    Dsp::Cascade::ProcessInSeries(filters.data(), count, 120, output.data());
    Dsp::Cascade::ProcessInSeries(filters.data(), count, 180, output.data() + 120);
    EXPECT_EQ(output, expected);
    for (int f = 0; f < count; ++f) {
      EXPECT_EQ(States(*filters[f]), expectedStates[f]) << f;
    }
  }
}

// A tapped series also puts out, to the bit, the signal after its first
// filters, whether it runs as one series or falls back to two (too few or
// too many sections).
TEST_F(CascadeTest, ProcessInSeriesTappedGivesTheSignalAfterTheTap) {
  const std::vector<double> input = Noise(300);
  struct Case {
    std::vector<int> members;
    int tapAfter;
  };
  const Case cases[] = {
      {{0, 4}, 1},                 // 3 + 3 sections, one series
      {{2, 3, 6, 7, 11, 10}, 5},   // a speaker's set, the last filter after the tap
      {{5, 6}, 1},                 // 1 + 1: too few to run side by side
      {{3, 4, 1, 0, 8}, 2},        // 13: past the limit
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.members.size() << " filters");
    DesignAll();
    std::vector<Dsp::Cascade*> filters;
    for (int index : c.members) {
      filters.push_back(All()[index]);
      filters.back()->Reset();
    }
    std::vector<double> expected = input;
    std::vector<double> expectedTap;
    std::vector<std::vector<double>> expectedStates;
    for (size_t f = 0; f < filters.size(); ++f) {
      filters[f]->Process(300, expected.data());
      expectedStates.push_back(States(*filters[f]));
      if (static_cast<int>(f) + 1 == c.tapAfter) {
        expectedTap = expected;
      }
    }

    DesignAll();
    for (Dsp::Cascade* filter : filters) {
      filter->Reset();
    }
    std::vector<double> output = input;
    std::vector<double> tap(300);
    const int count = static_cast<int>(filters.size());
    Dsp::Cascade::ProcessInSeriesTapped(filters.data(), count, c.tapAfter, 120, output.data(),
                                        tap.data());
    Dsp::Cascade::ProcessInSeriesTapped(filters.data(), count, c.tapAfter, 180,
                                        output.data() + 120, tap.data() + 120);
    EXPECT_EQ(output, expected);
    EXPECT_EQ(tap, expectedTap);
    for (int f = 0; f < count; ++f) {
      EXPECT_EQ(States(*filters[f]), expectedStates[f]) << f;
    }
  }
}

}  // namespace
