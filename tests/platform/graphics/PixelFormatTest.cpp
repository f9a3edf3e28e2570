/*
 * Checks that PixelFormat::Pack places 8-bit RGBA channels at the bits given by the red, green and
 * blue masks, scaled to each mask's width, multiplied by alpha as if over black, and ORed with the
 * opaque bits. It also checks that PackRow packs the given count of pixels and writes nothing
 * further.
 */
#include "platform/graphics/PixelFormat.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

struct PackCase {
  const char* name;
  std::uint32_t red, green, blue;  // the visual's masks
  std::uint8_t rgba[4];
  std::uint32_t expected;
  std::uint32_t opaqueBits = 0;
};

// name            red mask    green mask  blue mask   pixel r, g, b, a         value       opaque bits
const PackCase kCases[] = {
    {"rgb888",      0xff0000,   0x00ff00,   0x0000ff,   {10, 20, 30, 255},       0x0a141e},
    {"bgr888",      0x0000ff,   0x00ff00,   0xff0000,   {10, 20, 30, 255},       0x1e140a},
    {"transparent", 0xff0000,   0x00ff00,   0x0000ff,   {255, 255, 255, 0},      0x000000},
    {"half alpha",  0xff0000,   0x00ff00,   0x0000ff,   {255, 100, 2, 128},      0x803201},
    {"rgb565",      0xf800,     0x07e0,     0x001f,     {8, 4, 8, 255},          0x0821},
    {"white565",    0xf800,     0x07e0,     0x001f,     {255, 255, 255, 255},    0xffff},
    {"rgb101010",   0x3ff00000, 0x000ffc00, 0x000003ff, {0x80, 0, 255, 255},     0x202003ff},
    {"argb opaque", 0xff0000,   0x00ff00,   0x0000ff,   {10, 20, 30, 0},         0xff000000, 0xff000000},
};

TEST(PixelFormatTest, PacksChannelsWhereTheMasksSayOverBlack) {
  for (const PackCase& c : kCases) {
    const gfx::PixelFormat format(c.red, c.green, c.blue, c.opaqueBits);
    // In "half alpha", 255, 100 and 2 times 128 / 255 give 0x80, 0x32 and 0x01. In rgb565, 8, 4
    // and 8 each become 1 in their field: 0x0800 + 0x20 + 0x1 = 0x0821. In "argb opaque", alpha 0
    // blackens the colour, but 0xff000000 still comes through.
    EXPECT_EQ(format.Pack(c.rgba), c.expected) << c.name;
  }
}

TEST(PixelFormatTest, PacksARowPixelByPixel) {
  const gfx::PixelFormat format(0xff0000, 0x00ff00, 0x0000ff);
  const std::uint8_t row[] = {1, 2, 3, 255, 4, 5, 6, 255, 7, 8, 9, 0};
  std::uint32_t out[4] = {0, 0, 0, 0xdeadbeef};
  format.PackRow(row, 3, out);
  EXPECT_EQ(out[0], 0x010203u);
  EXPECT_EQ(out[1], 0x040506u);
  EXPECT_EQ(out[2], 0u);
  EXPECT_EQ(out[3], 0xdeadbeefu) << "wrote past the row";
}

}  // namespace
