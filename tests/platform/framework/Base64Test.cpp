#include "platform/framework/Base64.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

#include "platform/framework/ByteChunk.h"

namespace {

// The buffer is zero-filled and only the first `written` bytes are kept, so the default of 64 must
// be larger than any decoded case.
std::string DecodeText(const char* text, int destSize = 64) {
  std::vector<unsigned char> bytes(static_cast<size_t>(destSize), 0);
  const int written = Base64::Decode(text, bytes.data(), destSize);
  return std::string(bytes.begin(), bytes.begin() + written);
}

std::string StateBytes() {
  ByteChunk chunk;
  for (int i = 0; i < 23; ++i) chunk.PutDouble(0.1 * i - 1.7);
  return std::string(chunk.GetBytes(), chunk.GetBytes() + chunk.Size());
}

}  // namespace

TEST(Base64, DecodeStopsAtTheFirstCharacterOutsideTheAlphabet) {
  struct Case {
    const char* text;
    const char* expected;
  };
  const Case cases[] = {
      {"TWFu", "Man"},       {"TWE=", "Ma"},          {"TWE", "Ma"},
      {"TQ==", "M"},         {"TQ", "M"},             {"TWFu==junk", "Man"},
      {"TWFu!TWFu", "Man"},  {"TW\nFu", "M"},         {"", ""},
      {"+/+/", "\xfb\xff\xbf"},
  };
  // "TWE" has 18 bits, enough for two whole bytes without padding; "TW\nFu" stops at the newline
  // after 12 bits, one byte; "+/+/" checks alphabet values 62 and 63: 111110 111111 111110 111111
  // regroups as FB FF BF.
  for (const Case& c : cases) EXPECT_EQ(DecodeText(c.text), c.expected) << c.text;
}

TEST(Base64, EncodePadsToWholeGroups) {
  EXPECT_EQ(Base64::Encode("Man", 3), "TWFu");
  EXPECT_EQ(Base64::Encode("Ma", 2), "TWE=");
  EXPECT_EQ(Base64::Encode("M", 1), "TQ==");
  EXPECT_EQ(Base64::Encode("", 0), "");
}

TEST(Base64, StateChunkSurvivesPaddingLossAndTrailingJunk) {
  const std::string bytes = StateBytes();
  const std::string text = Base64::Encode(bytes.data(), static_cast<int>(bytes.size()));
  // 184 bytes are 61 full groups plus one leftover byte, so 62 groups give 248 characters, and the
  // last group ends in "==".
  ASSERT_EQ(text.size(), 248u);
  ASSERT_EQ(text.substr(246), "==");
  // Full text, padding cut off, junk after the padding, and cut padding followed by quote and
  // brace; a 254-byte destination still yields only the 184 encoded bytes.
  const std::string variants[] = {text, text.substr(0, 246), text + "@@ more", text.substr(0, 246) + "\"};"};
  for (const std::string& variant : variants) {
    EXPECT_EQ(DecodeText(variant.c_str(), 254), bytes) << variant.substr(240);
  }
}

TEST(Base64, DecodeNeverWritesPastTheBuffer) {
  unsigned char bytes[16];
  std::fill(std::begin(bytes), std::end(bytes), 0xAA);
  // Sixteen characters decode to 12 bytes, but the limit of 4 stops the decode there; the 0xAA
  // fill beyond index 4 proves nothing further was written.
  const int written = Base64::Decode("TWFuTWFuTWFuTWFu", bytes, 4);
  EXPECT_EQ(written, 4);
  EXPECT_EQ(std::string(bytes, bytes + 4), "ManM");
  for (int i = 4; i < 16; ++i) EXPECT_EQ(bytes[i], 0xAA) << i;
  EXPECT_EQ(Base64::Decode("TWFu", bytes, 0), 0);
}
