/*
 * Checks how TestPlug restores its 23 parameters from a ByteChunk of doubles: a full round trip,
 * reading from a given offset, chunks that run short, limiting to each range, and the mutex being
 * held while values are applied. Expected values come from the TestPlug helpers, which all derive
 * from the same parameter table.
 */
#include <gtest/gtest.h>

#include <vector>

#include "TestPlug.h"

TEST(State, RoundTripThroughTheChunk) {
  TestPlug source;
  source.SetValues(SampleValues());
  ByteChunk chunk;
  EXPECT_TRUE(source.SerializeState(chunk));
  EXPECT_EQ(chunk, ChunkOf(SampleValues()));

  TestPlug target;
  // The result is the read position after the last double: 23 doubles of 8 bytes each, read from
  // position 0, end at 184.
  EXPECT_EQ(target.UnserializeState(chunk, 0), 184);
  EXPECT_EQ(target.Values(), SampleValues());
  EXPECT_EQ(target.mChanges, AllIndices());
}

TEST(State, ReadingStartsAtTheGivenPosition) {
  ByteChunk chunk;
  chunk.PutInt32(1234);
  chunk.PutChunk(ChunkOf(SampleValues()));
  chunk.PutInt32(1);
  TestPlug plug;
  // Reading from 4 skips the leading int32 and ends at 4 + 184 = 188, so the trailing int32 is
  // never read.
  EXPECT_EQ(plug.UnserializeState(chunk, 4), 188);
  EXPECT_EQ(plug.Values(), SampleValues());
}

TEST(State, ShortChunkZeroesTheFirstMissingValueAndKeepsTheRest) {
  const std::vector<double> sample = SampleValues();
  for (int count : {0, 1, 10, 22}) {
    std::vector<double> given(sample.begin(), sample.begin() + count);
    TestPlug plug;
    // A chunk that runs out returns -1. For count 1, index 0 takes its sample value, index 1
    // becomes 0 and indices 2 to 22 keep their defaults. Every parameter is still reported as
    // changed.
    EXPECT_EQ(plug.UnserializeState(ChunkOf(given), 0), -1) << count;

    std::vector<double> expected = given;
    expected.push_back(0.0);
    const std::vector<double> defaults = TestDefaults();
    expected.insert(expected.end(), defaults.begin() + count + 1, defaults.end());
    EXPECT_EQ(plug.Values(), expected) << count;
    EXPECT_EQ(plug.mChanges, AllIndices()) << count;
  }
}

TEST(State, ValuesAreLimitedToTheRangeButNotRounded) {
  struct Case {
    int idx;
    double stored;
    double expected;
  };
  // Gain 12 drops to its maximum of 10 and -1 rises to its minimum of 0. Input -99 rises to -30.
  // Enum and bool values such as 2.6 and 0.3, and 22.55 despite the 0.1 step, come back unrounded.
  const Case cases[] = {
      {kGain, 12.0, 10.0},         {kGain, -1.0, 0.0},
      {kInput, -99.0, -30.0},      {kSpeakerModel, 2.6, 2.6},
      {kAmpSimulation, 0.3, 0.3},  {kMicAngle, 22.55, 22.55},
  };
  for (const Case& c : cases) {
    std::vector<double> values = TestDefaults();
    values[c.idx] = c.stored;
    TestPlug plug;
    plug.UnserializeState(ChunkOf(values), 0);
    EXPECT_EQ(plug.GetParam(c.idx)->Value(), c.expected) << c.idx << " " << c.stored;
  }
}

TEST(State, ParametersAreAppliedWithThePlugInMutexHeld) {
  TestPlug plug;
  plug.mCheckLockHeld = true;
  plug.UnserializeState(ChunkOf(SampleValues()), 0);
  // There is one OnParamChange per parameter, and the probe thread never found the mutex free.
  EXPECT_EQ(plug.mChanges.size(), 23u);
  EXPECT_FALSE(plug.mLockWasFree);
}
