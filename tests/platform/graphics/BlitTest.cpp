/*
 * Holds CopyBlit and BlendBlit to a per-pixel reference when a blit runs off either surface, to
 * exact values for blends, and to reading pixels as they were when source and destination are one
 * surface. ReferenceCopy places every source pixel by the plain formula and shares no clipping
 * logic with the code under test. NumberedSource gives every pixel its own colour, and
 * ExpectSamePixels reports each mismatched position, so a pixel taken from the wrong place shows
 * where it went.
 */
#include <gtest/gtest.h>

#include <climits>
#include <vector>

#include "platform/graphics/Blit.h"
#include "tests/platform/graphics/PixelPrinting.h"

namespace gfx {
namespace {

// Red 9 lies below the 100 at which numbered source pixels start, so a drawn pixel cannot match
// the background.
const Color kBackground{255, 9, 9, 9};

// Every pixel different, so a pixel taken from the wrong place shows.
Surface NumberedSource(int width, int height, int alpha) {
  Surface source(width, height);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      // Pixel (2, 1) at alpha 255 is r 102, g 201, b 62; blue alone differs for every pixel while
      // x stays below 10.
      source.SetPixel(x, y, Color::FromArgb(alpha, 100 + x, 200 + y, 50 + 10 * y + x));
    }
  }
  return source;
}

Surface Filled(int width, int height, Color color) {
  Surface surface(width, height);
  surface.Clear(color);
  return surface;
}

// The plain meaning of a blit, pixel by pixel, with nothing clipped in
// advance: source pixel (sx, sy) of sourceRect lands on
// (x + sx - sourceRect.left, y + sy - sourceRect.top) when both exist.
Surface ReferenceCopy(Surface destination, int x, int y, const Surface& source,
                      const Rect& sourceRect) {
  // Walks the whole source rather than the rectangle, so any part of sourceRect beyond the source
  // selects nothing, and neither does an inverted or empty sourceRect.
  for (int sy = 0; sy < source.Height(); ++sy) {
    for (int sx = 0; sx < source.Width(); ++sx) {
      const bool inRect = sx >= sourceRect.left && sx < sourceRect.right && sy >= sourceRect.top &&
                          sy < sourceRect.bottom;
      // 64 bits hold the sums the extreme cases make: in WidestSourceRect, dx = 0 + sx - INT_MIN =
      // sx + 2147483648, past any int, and the pixel is skipped as lying off to the right.
      const long long dx = static_cast<long long>(x) + sx - sourceRect.left;
      const long long dy = static_cast<long long>(y) + sy - sourceRect.top;
      // SourceRectBeyondAndShifted, x = y = 2 with sourceRect {-3, -2, 2, 1}: the selected pixels
      // (0, 0) and (1, 0) land at (5, 4) and (6, 4), off the 5 x 4 destination, so nothing is
      // drawn.
      if (inRect && dx >= 0 && dy >= 0 && dx < destination.Width() && dy < destination.Height()) {
        destination.SetPixel(static_cast<int>(dx), static_cast<int>(dy), source.GetPixel(sx, sy));
      }
    }
  }
  return destination;
}

void ExpectSamePixels(const Surface& actual, const Surface& expected) {
  // On failure ASSERT_EQ returns from this void function, so the loops below never index past the
  // smaller surface.
  ASSERT_EQ(actual.Width(), expected.Width());
  ASSERT_EQ(actual.Height(), expected.Height());
  for (int y = 0; y < actual.Height(); ++y) {
    for (int x = 0; x < actual.Width(); ++x) {
      EXPECT_EQ(actual.GetPixel(x, y), expected.GetPixel(x, y)) << "at " << x << ", " << y;
    }
  }
}

// One scenario: sourceRect of the numbered source is drawn with its top-left corner at (x, y) of
// the destination.
struct ClipCase {
  const char* name;
  int x;
  int y;
  Rect sourceRect;
  friend void PrintTo(const ClipCase& c, std::ostream* out) { *out << c.name; }
};

class BlitClipping : public ::testing::TestWithParam<ClipCase> {};

// An opaque source blended at weight 1 covers exactly like a copy, so both
// blits are held to the same reference.
TEST_P(BlitClipping, DrawsExactlyThePixelsInsideBothSurfaces) {
  const ClipCase& c = GetParam();
  // A 4 x 3 source on a 5 x 4 destination leaves room to overhang each side, to fall wholly
  // outside, or to sit inside.
  const Surface source = NumberedSource(4, 3, 255);
  const Surface expected = ReferenceCopy(Filled(5, 4, kBackground), c.x, c.y, source, c.sourceRect);

  Surface copied = Filled(5, 4, kBackground);
  CopyBlit(copied, c.x, c.y, source, c.sourceRect);
  ExpectSamePixels(copied, expected);

  Surface blended = Filled(5, 4, kBackground);
  BlendBlit(blended, c.x, c.y, source, c.sourceRect, 1.0f);
  ExpectSamePixels(blended, expected);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Edges, BlitClipping,
    ::testing::Values(
        //       name                                x        y        source rect
        ClipCase{"Inside",                           1,       1,       {0, 0, 4, 3}},
        ClipCase{"SubRectangle",                     2,       0,       {1, 1, 3, 3}},
        ClipCase{"OverLeft",                         -2,      1,       {0, 0, 4, 3}},
        ClipCase{"OverTop",                          1,       -2,      {0, 0, 4, 3}},
        ClipCase{"OverRight",                        3,       0,       {0, 0, 4, 3}},
        ClipCase{"OverBottom",                       0,       2,       {0, 0, 4, 3}},
        ClipCase{"SourceRectBeyondSourceOnAllSides", 0,       0,       {-1, -1, 6, 5}},
        ClipCase{"SourceRectBeyondAndShifted",       2,       2,       {-3, -2, 2, 1}},
        ClipCase{"FullyLeft",                        -4,      0,       {0, 0, 4, 3}},
        ClipCase{"FullyBelow",                       0,       4,       {0, 0, 4, 3}},
        ClipCase{"SourceRectOutsideSource",          0,       0,       {10, 10, 14, 13}},
        ClipCase{"InvertedSourceRect",               0,       0,       {3, 2, 1, 0}},
        ClipCase{"EmptySourceRect",                  0,       0,       {1, 0, 1, 3}},
        ClipCase{"FarCoordinates",                   INT_MAX, INT_MIN, {0, 0, 4, 3}},
        ClipCase{"WidestSourceRect",                 0,       0,       {INT_MIN, INT_MIN, INT_MAX, INT_MAX}},
        ClipCase{"WidestSourceRectBroughtBack",      INT_MIN, INT_MIN, {INT_MIN, INT_MIN, INT_MAX, INT_MAX}}),
    [](const auto& info) { return std::string(info.param.name); });
// clang-format on

TEST(CopyBlit, ReplacesPixelsWhateverTheSourceAlpha) {
  Surface source(3, 1);
  source.SetPixel(0, 0, Color{0, 10, 20, 30});
  source.SetPixel(1, 0, Color{128, 40, 50, 60});
  source.SetPixel(2, 0, Color{255, 70, 80, 90});
  Surface destination = Filled(3, 1, kBackground);
  // Alphas 0, 128 and 255 all come through with their colours: a copy writes alpha too and
  // composites nothing, so even the transparent pixel replaces the opaque background.
  CopyBlit(destination, 0, 0, source, source.Bounds());
  ExpectSamePixels(destination, source);
}

struct BlendCase {
  const char* name;
  Color source;
  Color destination;
  float weight;
  Color expected;
  friend void PrintTo(const BlendCase& c, std::ostream* out) { *out << c.name; }
};

class BlendBlitValues : public ::testing::TestWithParam<BlendCase> {};

TEST_P(BlendBlitValues, CompositesSourceOverByAlphaTimesWeight) {
  const BlendCase& c = GetParam();
  Surface source(1, 1);
  source.SetPixel(0, 0, c.source);
  Surface destination = Filled(1, 1, c.destination);
  // The cases expect the weight to be held to 0..1, with 3 acting as 1 and -1 as 0, and results
  // rounded to nearest: in HalfAlphaQuarterWeight green is 100 × 32 / 255 = 12.55, expected as 13.
  BlendBlit(destination, 0, 0, source, source.Bounds(), c.weight);
  // HalfOverHalf: alpha a = 128 / 255 over a gives a + a(1 - a) ≈ 0.752, or 192; straight alpha
  // divides the colour by it, so red is 255 × 0.502 / 0.752 ≈ 170 and blue is 255 × 0.502 × 0.498
  // / 0.752 ≈ 85.
  EXPECT_EQ(destination.GetPixel(0, 0), c.expected);
}

// Half-transparent orange-ish (a 128) over opaque blue: 200 * 128 / 255 =
// 100.4, and so on; at a quarter weight the source counts 32 / 255.
// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Values, BlendBlitValues,
    ::testing::Values(
        //        name                            source (argb)       destination (argb) weight  expected (argb)
        BlendCase{"OpaqueFullWeight",             {255, 10, 20, 30},  {255, 0, 0, 200},  1.0f,   {255, 10, 20, 30}},
        BlendCase{"HalfAlphaFullWeight",          {128, 200, 100, 0}, {255, 0, 0, 200},  1.0f,   {255, 100, 50, 100}},
        BlendCase{"HalfAlphaQuarterWeight",       {128, 200, 100, 0}, {255, 0, 0, 200},  0.25f,  {255, 25, 13, 175}},
        BlendCase{"OpaqueQuarterWeight",          {255, 200, 100, 0}, {255, 0, 0, 200},  0.25f,  {255, 50, 25, 150}},
        BlendCase{"TransparentSource",            {0, 200, 100, 0},   {255, 0, 0, 200},  1.0f,   {255, 0, 0, 200}},
        BlendCase{"ZeroWeight",                   {255, 200, 100, 0}, {255, 0, 0, 200},  0.0f,   {255, 0, 0, 200}},
        BlendCase{"WeightAboveOneCountsAsOne",    {255, 10, 20, 30},  {255, 0, 0, 200},  3.0f,   {255, 10, 20, 30}},
        BlendCase{"NegativeWeightDrawsNothing",   {255, 10, 20, 30},  {255, 0, 0, 200},  -1.0f,  {255, 0, 0, 200}},
        // Straight alpha: over nothing, the colour stays the source's own.
        BlendCase{"OverTransparent",              {128, 200, 100, 0}, {0, 0, 0, 200},    1.0f,   {128, 200, 100, 0}},
        BlendCase{"OverTransparentQuarterWeight", {128, 200, 100, 0}, {0, 0, 0, 200},    0.25f,  {32, 200, 100, 0}},
        BlendCase{"HalfOverHalf",                 {128, 255, 0, 0},   {128, 0, 0, 255},  1.0f,   {192, 170, 0, 85}}),
    [](const auto& info) { return std::string(info.param.name); });
// clang-format on

struct OverlapCase {
  const char* name;
  int x;
  Rect sourceRect;
  std::vector<int> expected;  // red channel of the row afterwards
  friend void PrintTo(const OverlapCase& c, std::ostream* out) { *out << c.name; }
};

class BlitWithinOneSurface : public ::testing::TestWithParam<OverlapCase> {};

TEST_P(BlitWithinOneSurface, ReadsThePixelsAsTheyWereBefore) {
  const OverlapCase& c = GetParam();
  Surface row(6, 1);
  // Red equals the column, so each red value afterwards names the column it came from.
  for (int x = 0; x < 6; ++x) row.SetPixel(x, 0, Color::FromArgb(255, x, 0, 0));
  Surface blended = row;
  // Source and destination are one surface. Rightwards moves five pixels one place right; reading
  // them as they were gives 0, 0, 1, 2, 3, 4, while reading pixels already overwritten would
  // spread 0 along the row.
  CopyBlit(row, c.x, 0, row, c.sourceRect);
  BlendBlit(blended, c.x, 0, blended, c.sourceRect, 1.0f);
  for (int x = 0; x < 6; ++x) {
    EXPECT_EQ(row.GetPixel(x, 0).r, c.expected[x]) << "copy at " << x;
    EXPECT_EQ(blended.GetPixel(x, 0).r, c.expected[x]) << "blend at " << x;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Overlaps, BlitWithinOneSurface,
    ::testing::Values(OverlapCase{"Rightwards", 1, {0, 0, 5, 1}, {0, 0, 1, 2, 3, 4}},
                      OverlapCase{"Leftwards", 0, {1, 0, 6, 1}, {1, 2, 3, 4, 5, 5}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace gfx
