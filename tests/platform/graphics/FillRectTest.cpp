/*
 * Checks FillRect in both fill modes: that it colours exactly the part of a rectangle lying on the
 * surface, and nothing for an inverted or empty one. It also checks what colour replace and blend
 * leave over an opaque background.
 */
#include <gtest/gtest.h>

#include <climits>

#include "platform/graphics/FillRect.h"
#include "tests/platform/graphics/PixelPrinting.h"

namespace gfx {
namespace {

const Color kBackground{255, 0, 0, 200};

struct FillClipCase {
  const char* name;
  Rect rect;
  friend void PrintTo(const FillClipCase& c, std::ostream* out) { *out << c.name; }
};

class FillClipping : public ::testing::TestWithParam<FillClipCase> {};

TEST_P(FillClipping, CoversExactlyThePixelsOfTheRectOnTheSurface) {
  const Rect& rect = GetParam().rect;
  // Opaque paint makes replace and blend give the same pixel, so one expectation serves both
  // modes.
  const Color paint{255, 1, 2, 3};
  for (const FillMode mode : {FillMode::kReplace, FillMode::kBlend}) {
    Surface surface(5, 4);
    surface.Clear(kBackground);
    FillRect(surface, rect, paint, mode);
    for (int y = 0; y < 4; ++y) {
      for (int x = 0; x < 5; ++x) {
        // Judged against the raw rectangle: for Inverted {3, 3, 1, 1} no x satisfies x >= 3 and x
        // < 1, so nothing may be painted, while Widest takes in every pixel.
        const bool inside = x >= rect.left && x < rect.right && y >= rect.top && y < rect.bottom;
        EXPECT_EQ(surface.GetPixel(x, y), inside ? paint : kBackground) << "at " << x << ", " << y;
      }
    }
  }
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Edges, FillClipping,
    ::testing::Values(
        //           name                  rect
        FillClipCase{"Inside",             {1, 1, 3, 3}},
        FillClipCase{"OverLeft",           {-3, 1, 2, 3}},
        FillClipCase{"OverTop",            {1, -3, 3, 2}},
        FillClipCase{"OverRight",          {3, 1, 9, 3}},
        FillClipCase{"OverBottom",         {1, 2, 3, 9}},
        FillClipCase{"BeyondAllSides",     {-1, -1, 6, 5}},
        FillClipCase{"FullyOutside",       {5, 0, 8, 4}},
        FillClipCase{"Inverted",           {3, 3, 1, 1}},
        FillClipCase{"InvertedVertically", {0, 3, 5, 1}},
        FillClipCase{"Empty",              {2, 1, 2, 3}},
        FillClipCase{"Widest",             {INT_MIN, INT_MIN, INT_MAX, INT_MAX}}),
    [](const auto& info) { return std::string(info.param.name); });
// clang-format on

struct FillValueCase {
  const char* name;
  Color paint;
  FillMode mode;
  Color expected;
  friend void PrintTo(const FillValueCase& c, std::ostream* out) { *out << c.name; }
};

class FillValues : public ::testing::TestWithParam<FillValueCase> {};

TEST_P(FillValues, ReplaceWritesTheColourAndBlendCompositesIt) {
  const FillValueCase& c = GetParam();
  Surface surface(1, 1);
  surface.Clear(kBackground);
  FillRect(surface, surface.Bounds(), c.paint, c.mode);
  // ReplaceKeepsAlpha expects the paint written as it is, alpha 128 included, and BlendTransparent
  // expects the background untouched. In BlendHalfWhite, blue goes from 200 to 200 + 55 × 128 /
  // 255 = 227.6, expected as 228.
  EXPECT_EQ(surface.GetPixel(0, 0), c.expected);
}

// The scope's bars: white at alpha 128 over opaque blue gives 128 / 255 of
// the way from 0 to 255 in red and green (128) and from 200 to 255 in blue.
// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Values, FillValues,
    ::testing::Values(
        //            name                 paint (argb)          mode                expected (argb)
        FillValueCase{"ReplaceKeepsAlpha", {128, 255, 255, 255}, FillMode::kReplace, {128, 255, 255, 255}},
        FillValueCase{"BlendHalfWhite",    {128, 255, 255, 255}, FillMode::kBlend,   {255, 128, 128, 228}},
        FillValueCase{"BlendOpaque",       {255, 7, 8, 9},       FillMode::kBlend,   {255, 7, 8, 9}},
        FillValueCase{"BlendTransparent",  {0, 255, 255, 255},   FillMode::kBlend,   kBackground}),
    [](const auto& info) { return std::string(info.param.name); });
// clang-format on

}  // namespace
}  // namespace gfx
