/*
 * Tests the parsing of channel-layout text, "in-out" pairs separated by whitespace, into ChannelIO
 * entries, and how a plug-in built from such text reacts to malformed layouts in release and debug
 * builds.
 */
#include "platform/framework/ChannelIO.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "TestPlug.h"

namespace {

using Pairs = std::vector<std::pair<int, int>>;

Pairs PairsOf(const std::vector<ChannelIO>& configs) {
  Pairs pairs;
  for (const ChannelIO& config : configs) pairs.emplace_back(config.mIn, config.mOut);
  return pairs;
}

}  // namespace

TEST(ChannelIO, ReadsPairsAndSkipsMalformedOnes) {
  struct Case {
    const char* text;
    bool valid;
    Pairs pairs;
  };
  // A bad token makes the result false but keeps the good pairs around it; a pair glued to junk,
  // split by a space, negative or too large gives nothing.
  const Case cases[] = {
      {"1-1 2-2", true, {{1, 1}, {2, 2}}},
      {"  0-2\t2-2 ", true, {{0, 2}, {2, 2}}},
      {"1-1 x 2-2", false, {{1, 1}, {2, 2}}},
      {"1-1x", false, {}},
      {"1- 1", false, {}},
      {"-1-1", false, {}},
      {"99999999999-1", false, {}},
      {"", false, {}},
      {nullptr, false, {}},
  };
  for (const Case& c : cases) {
    // The stale {9, 9} entry is absent from every expected list, so the parser always replaces the
    // list, even for null text.
    std::vector<ChannelIO> configs = {{9, 9}};
    EXPECT_EQ(ParseChannelIOConfigs(c.text, &configs), c.valid) << (c.text ? c.text : "null");
    EXPECT_EQ(PairsOf(configs), c.pairs) << (c.text ? c.text : "null");
  }
}

#ifdef NDEBUG
// Release builds keep whatever layouts parsed: "2-2 garbage" leaves one layout; with none, there
// are no channels and even LegalIO(-1, -1) is false.
TEST(ChannelIO, ReleaseBuildKeepsTheLayoutsThatRead) {
  const TestPlug plug("2-2 garbage");
  EXPECT_EQ(plug.NChannelIO(), 1);
  EXPECT_TRUE(plug.LegalIO(2, 2));
  EXPECT_EQ(plug.NInChannels(), 2);

  const TestPlug none("nonsense");
  EXPECT_EQ(none.NChannelIO(), 0);
  EXPECT_FALSE(none.LegalIO(-1, -1));
  EXPECT_EQ(none.NOutChannels(), 0);
}
#else
// Debug builds stop at construction with a message naming the channel configurations.
TEST(ChannelIODeathTest, DebugBuildStopsOnAMalformedLayout) {
  EXPECT_DEATH(TestPlug("2-2 garbage"), "channel configurations");
}
#endif
