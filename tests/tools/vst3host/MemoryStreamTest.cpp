/*
 * Checks MemoryStream as an IBStream over a byte vector: reads that run past the end come up short
 * but still succeed, seeking and writing past the end are allowed, a cap limits each transfer, and
 * the stream answers as an ISizeableStream without keeping an extra reference.
 */
#include <gtest/gtest.h>

#include <vector>

#include "tools/vst3host/MemoryStream.h"

using namespace Steinberg;
using vst3host::MemoryStream;

namespace {

TEST(MemoryStreamTest, ReadingPastTheEndDeliversWhatIsLeftAndSucceeds) {
  MemoryStream stream({1, 2, 3, 4, 5});
  unsigned char buffer[8] = {};
  int32 got = -1;
  ASSERT_EQ(kResultOk, stream.read(buffer, 3, &got));
  EXPECT_EQ(3, got);
  // Only bytes 4 and 5 are left after reading three, so the count is 2, not 8, and the result is
  // still kResultOk.
  ASSERT_EQ(kResultOk, stream.read(buffer, 8, &got));
  EXPECT_EQ(2, got);
  EXPECT_EQ(4, buffer[0]);
  ASSERT_EQ(kResultOk, stream.read(buffer, 8, &got));
  EXPECT_EQ(0, got);
  EXPECT_EQ(kResultOk, stream.read(buffer, 1, nullptr)) << "the count pointer may be null";
}

TEST(MemoryStreamTest, SeekingMovesWithinAndBeyondTheBytes) {
  struct Case {
    int64 from;
    int64 offset;
    int32 mode;
    tresult result;
    int64 position;
  };
  const Case cases[] = {
      {2, 1, IBStream::kIBSeekSet, kResultOk, 1},
      {2, 1, IBStream::kIBSeekCur, kResultOk, 3},
      {2, -1, IBStream::kIBSeekEnd, kResultOk, 4},
      {2, 10, IBStream::kIBSeekSet, kResultOk, 10},
      {2, -3, IBStream::kIBSeekCur, kInvalidArgument, 2},
      {2, 0, 7, kInvalidArgument, 2},
  };
  for (const Case& c : cases) {
    MemoryStream stream({1, 2, 3, 4, 5});
    // Every case starts from position 2. This setup seek passes a null result pointer.
    stream.seek(c.from, IBStream::kIBSeekSet, nullptr);
    int64 result = -1;
    EXPECT_EQ(c.result, stream.seek(c.offset, c.mode, &result)) << c.offset << " mode " << c.mode;
    int64 position = -1;
    stream.tell(&position);
    EXPECT_EQ(c.position, position) << c.offset << " mode " << c.mode;
  }
}

TEST(MemoryStreamTest, WritingBeyondTheEndFillsTheGapWithZeros) {
  MemoryStream stream({9});
  // The position is put two bytes past the end of the one-byte vector, so the write must first pad
  // indexes 1 and 2.
  stream.seek(3, IBStream::kIBSeekSet, nullptr);
  unsigned char data[2] = {7, 8};
  int32 wrote = 0;
  ASSERT_EQ(kResultOk, stream.write(data, 2, &wrote));
  EXPECT_EQ(2, wrote);
  EXPECT_EQ((std::vector<unsigned char>{9, 0, 0, 7, 8}), stream.Bytes());
}

TEST(MemoryStreamTest, ATransferCapShortensEveryReadAndWrite) {
  MemoryStream stream({1, 2, 3, 4, 5, 6});
  stream.SetMaxTransfer(4);
  unsigned char buffer[6] = {};
  int32 count = 0;
  stream.read(buffer, 6, &count);
  EXPECT_EQ(4, count);
  stream.seek(0, IBStream::kIBSeekSet, nullptr);
  // The cap limits writes as well: 6 bytes are asked for and 4 go in.
  stream.write(buffer, 6, &count);
  EXPECT_EQ(4, count);
}

TEST(MemoryStreamTest, AnswersAsASizeableStream) {
  MemoryStream stream({1, 2, 3});
  void* pObject = nullptr;
  // A successful queryInterface adds a reference, which the release below gives back, so RefCount
  // ends where it started.
  ASSERT_EQ(kResultOk, stream.queryInterface(ISizeableStream::iid, &pObject));
  auto* pSizeable = static_cast<ISizeableStream*>(pObject);
  int64 size = 0;
  pSizeable->getStreamSize(size);
  EXPECT_EQ(3, size);
  pSizeable->release();
  EXPECT_EQ(1u, stream.RefCount());
}

}  // namespace
