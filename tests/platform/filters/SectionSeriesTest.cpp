#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <random>
#include <vector>

#include "platform/filters/BiquadSection.h"
#include "platform/filters/SectionSeries.h"

namespace {

using Sections = std::vector<Dsp::BiquadSection>;

// Each section over the whole block, one after the other.
void SectionBySection(Sections& sections, double* samples, int frames) {
  for (Dsp::BiquadSection& s : sections) {
    for (int i = 0; i < frames; ++i) {
      const double w = samples[i] + s.c1 * s.w1 + s.c2 * s.w2;
      samples[i] = s.b0 * w + s.b1 * s.w1 + s.b2 * s.w2;
      s.w2 = s.w1;
      s.w1 = w;
    }
  }
}

void Series(Sections& sections, double* samples, int frames) {
  Dsp::SectionSeries::Process(sections.data(), static_cast<int>(sections.size()), frames, samples);
}

// Bit patterns, so that -0.0 differs from 0.0 and NaN from nothing.
std::vector<uint64_t> Bits(const std::vector<double>& values) {
  std::vector<uint64_t> bits;
  for (double value : values) {
    uint64_t pattern;
    std::memcpy(&pattern, &value, sizeof pattern);
    bits.push_back(pattern);
  }
  return bits;
}

std::vector<uint64_t> StateBits(const Sections& sections) {
  std::vector<double> states;
  for (const Dsp::BiquadSection& s : sections) {
    states.push_back(s.w1);
    states.push_back(s.w2);
  }
  return Bits(states);
}

std::vector<double> Noise(int length, std::mt19937& random) {
  std::uniform_real_distribution<double> value(-1.0, 1.0);
  std::vector<double> samples(length);
  for (double& sample : samples) {
    sample = value(random);
  }
  return samples;
}

// Stable sections (complex pole pairs inside the unit circle), arbitrary
// zeros, and a state already under way.
Sections RandomSections(int count, std::mt19937& random) {
  std::uniform_real_distribution<double> unit(-1.0, 1.0);
  std::uniform_real_distribution<double> radius(0.0, 0.97);
  std::uniform_real_distribution<double> angle(0.0, 3.14159);
  Sections sections(count);
  for (Dsp::BiquadSection& s : sections) {
    const double r = radius(random);
    s.c1 = 2.0 * r * std::cos(angle(random));
    s.c2 = -r * r;
    s.b0 = unit(random);
    s.b1 = unit(random);
    s.b2 = unit(random);
    s.w1 = unit(random);
    s.w2 = unit(random);
  }
  return sections;
}

// Two blocks in a row, so that the second starts from the states the first
// left: the output and the states after each block are those of the
// sections one by one, to the bit.
TEST(SectionSeriesTest, MatchesSectionBySectionToTheBit) {
  std::mt19937 random(1);
  for (int count = 1; count <= Dsp::SectionSeries::kMaxSections; ++count) {
    for (int frames : {0, 1, 2, count - 1, count, 31, 32, 33, 1000}) {
      SCOPED_TRACE(testing::Message() << count << " sections, blocks of " << frames);
      Sections expectedSections = RandomSections(count, random);
      Sections sections = expectedSections;
      for (int block = 0; block < 2; ++block) {
        std::vector<double> expected = Noise(frames, random);
        std::vector<double> output = expected;
        SectionBySection(expectedSections, expected.data(), frames);
        Series(sections, output.data(), frames);
        EXPECT_EQ(Bits(output), Bits(expected)) << "block " << block;
        EXPECT_EQ(StateBits(sections), StateBits(expectedSections)) << "block " << block;
      }
    }
  }
}

// The pipeline fills and drains within every block, so blocks shorter and
// longer than it, in any order, give the stream of one long block.
TEST(SectionSeriesTest, AnySplitIntoBlocksGivesTheSameStream) {
  std::mt19937 random(2);
  for (int count : {1, 2, 4, 5, 8, 9, 12}) {
    SCOPED_TRACE(testing::Message() << count << " sections");
    Sections expectedSections = RandomSections(count, random);
    Sections sections = expectedSections;
    std::vector<double> expected = Noise(2000, random);
    std::vector<double> output = expected;
    SectionBySection(expectedSections, expected.data(), 2000);

    std::uniform_int_distribution<int> blockLength(0, 3 * count + 2);
    for (int start = 0; start < 2000;) {
      const int frames = std::min(blockLength(random), 2000 - start);
      Series(sections, output.data() + start, frames);
      start += frames;
    }
    EXPECT_EQ(Bits(output), Bits(expected));
    EXPECT_EQ(StateBits(sections), StateBits(expectedSections));
  }
}

// More sections than run side by side: they go twelve at a time, with the
// same result.
TEST(SectionSeriesTest, LongerSeriesGoInTurns) {
  std::mt19937 random(3);
  for (int count : {13, 24, 30}) {
    SCOPED_TRACE(testing::Message() << count << " sections");
    Sections expectedSections = RandomSections(count, random);
    Sections sections = expectedSections;
    std::vector<double> expected = Noise(100, random);
    std::vector<double> output = expected;
    SectionBySection(expectedSections, expected.data(), 100);
    Series(sections, output.data(), 100);
    EXPECT_EQ(Bits(output), Bits(expected));
    EXPECT_EQ(StateBits(sections), StateBits(expectedSections));
  }
}

// Nothing guards against subnormals here: an impulse decaying through them
// (to zero) comes out as the sections one by one give it.
TEST(SectionSeriesTest, DecayThroughSubnormalsIsUnchanged) {
  Sections expectedSections(Dsp::SectionSeries::kMaxSections);
  for (Dsp::BiquadSection& s : expectedSections) {
    s.c1 = 0.9;  // poles at 0.5 and 0.4
    s.c2 = -0.2;
    s.b1 = 0.3;
  }
  Sections sections = expectedSections;
  std::vector<double> expected(3000, 0.0);
  expected[0] = 1.0;
  std::vector<double> output = expected;
  SectionBySection(expectedSections, expected.data(), 3000);
  Series(sections, output.data(), 3000);
  ASSERT_TRUE(std::any_of(expected.begin(), expected.end(),
                          [](double y) { return std::fpclassify(y) == FP_SUBNORMAL; }));
  EXPECT_EQ(Bits(output), Bits(expected));
  EXPECT_EQ(StateBits(sections), StateBits(expectedSections));
}

// Samples enter their lane as they are: -0.0 stays -0.0 through sections
// that pass it on.
TEST(SectionSeriesTest, NegativeZeroKeepsItsSign) {
  for (int count : {1, 5, 12}) {
    SCOPED_TRACE(testing::Message() << count << " sections");
    Sections sections(count);
    for (Dsp::BiquadSection& s : sections) {
      s.w1 = -0.0;
      s.w2 = -0.0;
    }
    std::vector<double> output(40, -0.0);
    Series(sections, output.data(), 40);
    EXPECT_EQ(Bits(output), Bits(std::vector<double>(40, -0.0)));
  }
}

}  // namespace

namespace {

// A tap between two sections gives, to the bit, the signal the sections
// before it put out, in blocks of any length, with the pipeline filling and
// draining in each; the series' own output and states stay as without it.
TEST(SectionSeriesTest, TapGivesTheSignalBetweenTwoSections) {
  std::mt19937 random(4);
  for (int count : {3, 4, 5, 9, 12}) {
    for (int tapAfter : {1, count / 2, count - 1}) {
      SCOPED_TRACE(testing::Message() << count << " sections, tap after " << tapAfter);
      Sections expectedSections = RandomSections(count, random);
      Sections sections = expectedSections;
      std::vector<double> expected = Noise(700, random);
      std::vector<double> output = expected;
      Sections before(expectedSections.begin(), expectedSections.begin() + tapAfter);
      Sections after(expectedSections.begin() + tapAfter, expectedSections.end());
      SectionBySection(before, expected.data(), 700);
      const std::vector<double> expectedTap = expected;
      SectionBySection(after, expected.data(), 700);
      std::copy(before.begin(), before.end(), expectedSections.begin());
      std::copy(after.begin(), after.end(), expectedSections.begin() + tapAfter);

      std::vector<double> tap(700);
      int start = 0;
      for (int frames : {1, 2, 30, 3 * count, 400, 700}) {
        frames = std::min(frames, 700 - start);
        Dsp::SectionSeries::ProcessTapped(sections.data(), count, frames, output.data() + start,
                                          tapAfter, tap.data() + start);
        start += frames;
      }
      EXPECT_EQ(Bits(tap), Bits(expectedTap));
      EXPECT_EQ(Bits(output), Bits(expected));
      EXPECT_EQ(StateBits(sections), StateBits(expectedSections));
    }
  }
}

}  // namespace
