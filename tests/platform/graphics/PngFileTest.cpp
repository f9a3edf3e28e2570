/*
 * Tests PngFile: a written surface reads back exactly, missing or damaged files fail with a
 * message naming the path, failed writes leave no file, and hand-built files of each colour type
 * and bit depth decode to straight 8-bit RGBA. The helpers assemble PNG bytes directly: Chunk
 * frames data with its length and a zlib CRC-32, Deflate compresses it, and MakePng joins the
 * signature, IHDR, extra chunks, IDAT and IEND. Each test works in its own temporary folder, made
 * in SetUp and removed in TearDown.
 */
#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/graphics/PngFile.h"
#include "tests/platform/graphics/PixelPrinting.h"

namespace gfx {
namespace {

namespace fs = std::filesystem;

std::string BigEndian32(std::uint32_t value) {
  // Most significant byte first, the order PNG uses for lengths, sizes and CRCs.
  return {static_cast<char>(value >> 24), static_cast<char>(value >> 16),
          static_cast<char>(value >> 8), static_cast<char>(value)};
}

std::string Chunk(const std::string& type, const std::string& data) {
  const std::string body = type + data;
  // The CRC covers the chunk type and data, not the length field.
  const auto crc =
      crc32(0, reinterpret_cast<const Bytef*>(body.data()), static_cast<uInt>(body.size()));
  return BigEndian32(static_cast<std::uint32_t>(data.size())) + body +
         BigEndian32(static_cast<std::uint32_t>(crc));
}

std::string Deflate(const std::string& data) {
  // compressBound leaves room for the worst case; compress writes the true size back into size,
  // and the string is then cut to that size.
  uLongf size = compressBound(static_cast<uLong>(data.size()));
  std::string packed(size, '\0');
  compress(reinterpret_cast<Bytef*>(packed.data()), &size,
           reinterpret_cast<const Bytef*>(data.data()), static_cast<uLong>(data.size()));
  packed.resize(size);
  return packed;
}

// A PNG file put together byte by byte, so the reader meets colour types and
// depths that our own writer never produces. scanlines carry their filter
// bytes; extra chunks (PLTE, tRNS) go before the image data.
std::string MakePng(std::uint32_t width, std::uint32_t height, int depth, int colorType,
                    int interlace, const std::string& extraChunks, const std::string& scanlines) {
  // The 13 IHDR bytes are width, height, depth, colour type, compression and filter method 0, then
  // interlace.
  const std::string header = BigEndian32(width) + BigEndian32(height) +
                             std::string{static_cast<char>(depth), static_cast<char>(colorType), 0,
                                         0, static_cast<char>(interlace)};
  return std::string("\x89PNG\r\n\x1a\n", 8) + Chunk("IHDR", header) + extraChunks +
         Chunk("IDAT", Deflate(scanlines)) + Chunk("IEND", "");
}

std::string Bytes(std::initializer_list<int> values) {
  std::string bytes;
  for (int v : values) bytes.push_back(static_cast<char>(v));
  return bytes;
}

class PngFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The random seed and the test name keep this folder apart from other runs and from other
    // tests.
    mFolder = fs::temp_directory_path() /
              ("graphics-png-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
               "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(mFolder);
  }
  void TearDown() override { fs::remove_all(mFolder); }

  std::string WriteFile(const std::string& name, const std::string& bytes) {
    const std::string path = (mFolder / name).string();
    // Binary mode keeps \r\n bytes as they are; the unnamed stream closes at the end of the
    // statement, before the path is returned.
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
  }

  fs::path mFolder;
};

TEST_F(PngFileTest, RoundTripKeepsEveryChannelOfEveryPixel) {
  Surface original(7, 5);
  for (int y = 0; y < 5; ++y) {
    for (int x = 0; x < 7; ++x) {
      // Alpha runs through 0 too: straight alpha keeps the colour of a fully
      // transparent pixel, and the file must as well.
      original.SetPixel(x, y, Color::FromArgb(x * 40, y * 60, x * 30 + y, 255 - x * y));
    }
  }
  const std::string path = (mFolder / "round.png").string();
  std::string error;
  ASSERT_TRUE(PngFile::Write(original, path, &error)) << error;

  const std::optional<Surface> read = PngFile::Read(path, &error);
  ASSERT_TRUE(read) << error;
  ASSERT_EQ(read->Width(), 7);
  ASSERT_EQ(read->Height(), 5);
  for (int y = 0; y < 5; ++y) {
    for (int x = 0; x < 7; ++x) {
      // At x = 0 alpha is 0, yet colour (y × 60, y, 255) is still expected back.
      EXPECT_EQ(read->GetPixel(x, y), original.GetPixel(x, y)) << "at " << x << ", " << y;
    }
  }
}

struct BadFile {
  const char* name;
  std::string bytes;
};

std::string ValidPng() {
  std::string scanlines;
  for (int row = 0; row < 4; ++row) {
    // Each row is filter byte 0, then four RGB pixels whose twelve bytes all hold row × 50.
    scanlines += '\0' + std::string(4 * 3, static_cast<char>(row * 50));
  }
  return MakePng(4, 4, 8, 2, 0, "", scanlines);
}

std::string WithFlippedByte(std::string bytes, std::size_t at) {
  bytes[at] = static_cast<char>(bytes[at] ^ 0x5A);
  return bytes;
}

TEST_F(PngFileTest, MissingOrDamagedFilesFailWithAMessage) {
  const std::string valid = ValidPng();
  // cut-in-header stops after the 8 signature bytes, the IHDR length and type, and 4 of its 13
  // data bytes. IEND carries no data and takes 12 bytes, so no-end-chunk drops exactly that chunk,
  // while cut-in-data also drops the IDAT CRC and 4 data bytes. bad-crc flips the data byte 4
  // before the IDAT CRC, which then no longer matches. huge asks for 100000 × 100000 RGBA from 64
  // zero bytes.
  const std::vector<BadFile> cases = {
      {"empty", ""},
      {"text", "just some text, not a picture"},
      {"signature-only", valid.substr(0, 8)},
      {"cut-in-header", valid.substr(0, 20)},
      {"cut-in-data", valid.substr(0, valid.size() - 20)},
      {"no-end-chunk", valid.substr(0, valid.size() - 12)},
      {"bad-crc", WithFlippedByte(valid, valid.size() - 20)},
      {"zero-width", MakePng(0, 4, 8, 2, 0, "", std::string(4, '\0'))},
      {"bad-depth", MakePng(1, 1, 7, 2, 0, "", std::string(4, '\0'))},
      {"huge", MakePng(100000, 100000, 8, 6, 0, "", std::string(64, '\0'))},
      {"palette-missing", MakePng(1, 1, 8, 3, 0, "", std::string(2, '\0'))},
  };
  ASSERT_TRUE(PngFile::Read(WriteFile("valid", valid))) << "the damaged files start from this one";
  for (const BadFile& bad : cases) {
    const std::string path = WriteFile(bad.name, bad.bytes);
    std::string error;
    EXPECT_FALSE(PngFile::Read(path, &error)) << bad.name;
    // Every failure message must contain the file's full path.
    EXPECT_NE(error.find(path), std::string::npos) << bad.name << ": " << error;
  }
  std::string error;
  EXPECT_FALSE(PngFile::Read((mFolder / "absent.png").string(), &error));
  EXPECT_NE(error.find("absent.png"), std::string::npos) << error;
  // Read without an error string must fail in the same way.
  EXPECT_FALSE(PngFile::Read((mFolder / "absent.png").string()));
}

TEST_F(PngFileTest, WriteFailuresLeaveNoFileBehind) {
  std::string error;
  const fs::path unreachable = mFolder / "no-such-folder" / "out.png";
  // The parent folder does not exist, so the write fails with a message naming the file.
  EXPECT_FALSE(PngFile::Write(Surface(2, 2), unreachable.string(), &error));
  EXPECT_NE(error.find("out.png"), std::string::npos) << error;

  const fs::path empty = mFolder / "empty.png";
  // An empty Surface is refused, and no file may appear.
  EXPECT_FALSE(PngFile::Write(Surface(), empty.string(), &error));
  EXPECT_FALSE(fs::exists(empty));
}

struct DecodeCase {
  const char* name;
  int depth;
  int colorType;
  int interlace;
  std::string extraChunks;
  std::string scanlines;  // one row of two pixels (two rows of passes when interlaced)
  Color first;
  Color second;
  friend void PrintTo(const DecodeCase& c, std::ostream* out) { *out << c.name; }
};

class PngDecoding : public PngFileTest, public ::testing::WithParamInterface<DecodeCase> {};

TEST_P(PngDecoding, GivesStraightRgba8) {
  const DecodeCase& c = GetParam();
  const std::string path = WriteFile(
      "case.png", MakePng(2, 1, c.depth, c.colorType, c.interlace, c.extraChunks, c.scanlines));
  std::string error;
  const std::optional<Surface> picture = PngFile::Read(path, &error);
  // Sub-byte depths fill from the high bits: Grey1's 0x80 reads as 1 then 0, white then black;
  // Grey2's 0x60 reads as 1 and 2 of 3, so 85 and 170; Palette4's 0x10 reads as entries 1 then 0.
  // A 16-bit sample keeps its nearest 8-bit value, so 0x0100 gives 1.
  ASSERT_TRUE(picture) << error;
  ASSERT_EQ(picture->Width(), 2);
  ASSERT_EQ(picture->Height(), 1);
  // tRNS keys transparency: grey 64, or RGB (4, 5, 6), matching a pixel makes it alpha 0 and keeps
  // its colour. For palettes it lists alphas by index, 0x80 for entry 0, and entries it does not
  // reach stay opaque.
  EXPECT_EQ(picture->GetPixel(0, 0), c.first);
  EXPECT_EQ(picture->GetPixel(1, 0), c.second);
}

// Two entries: index 0 is (10, 20, 30) and index 1 is (200, 150, 100).
const std::string kPalette = Chunk("PLTE", Bytes({10, 20, 30, 200, 150, 100}));

// Colour types: 0 grey, 2 RGB, 3 palette, 4 grey + alpha, 6 RGBA. The 16-bit
// cases check the rounding of 0x1234 (18.13 -> 18) and 0x8000 (127.5 -> 128).
// Interlaced, a 2 x 1 picture has one pixel in the first pass and the other
// in the sixth.
// clang-format off
INSTANTIATE_TEST_SUITE_P(
    ColourTypesAndDepths, PngDecoding,
    ::testing::Values(
        //        name                    depth type interlace extra chunks                                scanlines                                                  first (argb)          second (argb)
        DecodeCase{"Grey1",                 1,  0,   0, "",                                       Bytes({0, 0x80}),                                                 {255, 255, 255, 255}, {255, 0, 0, 0}},
        DecodeCase{"Grey2",                 2,  0,   0, "",                                       Bytes({0, 0x60}),                                                 {255, 85, 85, 85},    {255, 170, 170, 170}},
        DecodeCase{"Grey8",                 8,  0,   0, "",                                       Bytes({0, 0x40, 0xC0}),                                           {255, 64, 64, 64},    {255, 192, 192, 192}},
        DecodeCase{"Grey16",               16,  0,   0, "",                                       Bytes({0, 0x12, 0x34, 0xFF, 0xFF}),                               {255, 18, 18, 18},    {255, 255, 255, 255}},
        DecodeCase{"Grey8KeyedTransparent", 8,  0,   0, Chunk("tRNS", Bytes({0, 0x40})),          Bytes({0, 0x40, 0xC0}),                                           {0, 64, 64, 64},      {255, 192, 192, 192}},
        DecodeCase{"GreyAlpha8",            8,  4,   0, "",                                       Bytes({0, 10, 20, 30, 40}),                                       {20, 10, 10, 10},     {40, 30, 30, 30}},
        DecodeCase{"Rgb8",                  8,  2,   0, "",                                       Bytes({0, 1, 2, 3, 4, 5, 6}),                                     {255, 1, 2, 3},       {255, 4, 5, 6}},
        DecodeCase{"Rgb16",                16,  2,   0, "",                                       Bytes({0, 0x01, 0x00, 0x80, 0x00, 0xFF, 0xFF, 0, 0, 0, 0, 0, 0}), {255, 1, 128, 255},   {255, 0, 0, 0}},
        DecodeCase{"Rgb8KeyedTransparent",  8,  2,   0, Chunk("tRNS", Bytes({0, 4, 0, 5, 0, 6})), Bytes({0, 1, 2, 3, 4, 5, 6}),                                     {255, 1, 2, 3},       {0, 4, 5, 6}},
        DecodeCase{"Palette8WithAlpha",     8,  3,   0, kPalette + Chunk("tRNS", Bytes({0x80})),  Bytes({0, 0, 1}),                                                 {128, 10, 20, 30},    {255, 200, 150, 100}},
        DecodeCase{"Palette4",              4,  3,   0, kPalette,                                 Bytes({0, 0x10}),                                                 {255, 200, 150, 100}, {255, 10, 20, 30}},
        DecodeCase{"Rgba8",                 8,  6,   0, "",                                       Bytes({0, 1, 2, 3, 4, 5, 6, 7, 8}),                               {4, 1, 2, 3},         {8, 5, 6, 7}},
        DecodeCase{"Rgba16",               16,  6,   0, "",                                       Bytes({0, 0xFF, 0xFF, 0, 0, 0x80, 0x00, 0x12, 0x34,
                                                                                                         0, 0, 0, 0, 0, 0, 0xFF, 0xFF}),                            {18, 255, 0, 128},    {255, 0, 0, 0}},
        DecodeCase{"Rgb8Interlaced",        8,  2,   1, "",                                       Bytes({0, 1, 2, 3, 0, 4, 5, 6}),                                  {255, 1, 2, 3},       {255, 4, 5, 6}}),
    [](const auto& info) { return std::string(info.param.name); });
// clang-format on

}  // namespace
}  // namespace gfx
