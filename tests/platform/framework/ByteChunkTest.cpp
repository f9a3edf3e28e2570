/*
 * Tests ByteChunk, a growable byte buffer: numbers are appended little-endian, reads take a start
 * position and return the position after the value or -1 when it does not fit, Resize zero-fills
 * and PutChunk appends another chunk.
 */
#include "platform/framework/ByteChunk.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

std::vector<unsigned char> BytesOf(const ByteChunk& chunk) {
  return std::vector<unsigned char>(chunk.GetBytes(), chunk.GetBytes() + chunk.Size());
}

}  // namespace

TEST(ByteChunk, NumbersAreLittleEndian) {
  ByteChunk chunk;
  chunk.PutDouble(1.0);
  chunk.PutInt32(1);
  chunk.PutInt32(-2);
  // 1.0 as an IEEE double is 0x3FF0000000000000, written low byte first; -2 as int32 is
  // 0xFFFFFFFE, also low byte first.
  const std::vector<unsigned char> expected = {0, 0, 0, 0, 0, 0, 0xF0, 0x3F, 1, 0, 0, 0,
                                               0xFE, 0xFF, 0xFF, 0xFF};
  EXPECT_EQ(BytesOf(chunk), expected);

  double value = 0.0;
  int32_t number = 0;
  // Reads return the position just past the value: 0 + 8 = 8 for the double, 12 + 4 = 16 for the
  // int.
  EXPECT_EQ(chunk.GetDouble(&value, 0), 8);
  EXPECT_EQ(value, 1.0);
  EXPECT_EQ(chunk.GetInt32(&number, 12), 16);
  EXPECT_EQ(number, -2);
}

TEST(ByteChunk, ReadingPastTheEndFailsAndLeavesTheTarget) {
  ByteChunk chunk;
  chunk.PutInt32(7);
  chunk.PutInt32(9);
  struct Case {
    int startPos;
    int expected;
  };
  // The chunk holds 8 bytes, so only start 0 fits a double; start 1 would need byte 8, one past
  // the end, and negative starts are refused too.
  const Case cases[] = {{0, 8}, {1, -1}, {8, -1}, {-1, -1}, {100, -1}};
  for (const Case& c : cases) {
    double value = 42.0;
    EXPECT_EQ(chunk.GetDouble(&value, c.startPos), c.expected) << c.startPos;
    if (c.expected < 0) {
      EXPECT_EQ(value, 42.0) << c.startPos;
    }
  }
}

TEST(ByteChunk, ResizeZeroFillsAndPutChunkAppends) {
  ByteChunk chunk;
  chunk.PutInt32(-1);
  // Growing 4 bytes to 6 returns the new size and appends two zero bytes.
  EXPECT_EQ(chunk.Resize(6), 6);
  const std::vector<unsigned char> expected = {0xFF, 0xFF, 0xFF, 0xFF, 0, 0};
  EXPECT_EQ(BytesOf(chunk), expected);

  ByteChunk joined;
  joined.PutChunk(chunk);
  joined.PutChunk(chunk);
  EXPECT_EQ(joined.Size(), 12);
  chunk.Clear();
  EXPECT_EQ(chunk.Size(), 0);
}
