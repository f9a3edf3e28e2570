/*
 * Tests FontLibrary against the fonts installed where it runs: resolving families to font files,
 * measuring text, and drawing it with the requested colour, anti-aliasing, alignment and clipping.
 * One FontLibrary, made in SetUpTestSuite and released in TearDownTestSuite, serves each test of a
 * suite built on the fixture. Drawings are judged by InkBounds, the box around pixels with nonzero
 * alpha. Tolerances of a pixel or two allow for side bearings and hinting.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <filesystem>
#include <memory>

#include "platform/graphics/FontLibrary.h"
#include "tests/platform/graphics/PixelPrinting.h"

namespace gfx {
namespace {

const Color kRed{255, 255, 0, 0};

// The bounding box of every pixel that is not fully transparent.
Rect InkBounds(const Surface& surface) {
  // Starts inverted so that the first ink pixel sets all four sides through min and max; with no
  // ink it stays {width, height, 0, 0}, which SizeBelowOneDrawsAndMeasuresNothing compares
  // against.
  Rect ink{surface.Width(), surface.Height(), 0, 0};
  for (int y = 0; y < surface.Height(); ++y) {
    for (int x = 0; x < surface.Width(); ++x) {
      if (surface.GetPixel(x, y).a != 0) {
        ink = Rect{std::min(ink.left, x), std::min(ink.top, y), std::max(ink.right, x + 1),
                   std::max(ink.bottom, y + 1)};
      }
    }
  }
  return ink;
}

TextStyle Style(int size, Color color, TextAlign align) {
  TextStyle style;
  style.font.size = size;
  style.color = color;
  style.align = align;
  return style;
}

class FontLibraryTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { sFonts = std::make_unique<FontLibrary>(); }
  static void TearDownTestSuite() { sFonts.reset(); }

  static std::unique_ptr<FontLibrary> sFonts;
};

std::unique_ptr<FontLibrary> FontLibraryTest::sFonts;

TEST_F(FontLibraryTest, ArialResolvesToAFaceWithArialMetrics) {
  const std::optional<FontFile> regular = sFonts->Resolve(Font{"Arial", 12, false, false});
  ASSERT_TRUE(regular);
  EXPECT_TRUE(std::filesystem::exists(regular->path)) << regular->path;
  // Arial's digits are 0.556 em wide; a fallback such as DejaVu Sans (0.636)
  // would show up here. Hinting rounds each advance to a whole pixel.
  const int width = sFonts->Measure("0000000000", Font{"Arial", 100, false, false}).width;
  EXPECT_GE(width, 550);
  EXPECT_LE(width, 565);

  const std::optional<FontFile> bold = sFonts->Resolve(Font{"Arial", 12, true, false});
  ASSERT_TRUE(bold);
  // Setting the third Font field picks a different file, whose style name contains Bold.
  EXPECT_NE(bold->path, regular->path);
  EXPECT_NE(bold->style.find("Bold"), std::string::npos) << bold->style;
}

TEST_F(FontLibraryTest, UnknownFamilyStillFindsAFace) {
  EXPECT_TRUE(sFonts->Resolve(Font{"No Such Family 12345", 12, false, false}));
  EXPECT_GT(sFonts->Measure("abc", Font{"No Such Family 12345", 12, false, false}).width, 0);
}

TEST_F(FontLibraryTest, MeasureGrowsWithTheTextAndGivesTheLineHeight) {
  const Font font{"Arial", 12, false, false};
  const FontLibrary::TextSize empty = sFonts->Measure("", font);
  const FontLibrary::TextSize one = sFonts->Measure("v1.2.0", font);
  const FontLibrary::TextSize two = sFonts->Measure("v1.2.0 v1.2.0", font);
  // Empty text has no width but still a line height, 12 to 16 at size 12, and that height does not
  // change with the text. Two copies joined by a space must be wider than twice one copy.
  EXPECT_EQ(empty.width, 0);
  EXPECT_GE(empty.height, 12);
  EXPECT_LE(empty.height, 16);
  EXPECT_EQ(one.height, empty.height);
  EXPECT_GT(one.width, 20);
  EXPECT_GT(two.width, 2 * one.width);
  EXPECT_GT(sFonts->Measure("Dyn. 57", Font{"Arial", 16, false, false}).width,
            sFonts->Measure("Dyn. 57", font).width);
}

TEST_F(FontLibraryTest, SizeBelowOneDrawsAndMeasuresNothing) {
  Surface surface(50, 20);
  // Size 0 makes DrawText return false and leaves the surface as it was; a negative size measures
  // zero width.
  EXPECT_FALSE(
      sFonts->DrawText(surface, "abc", Style(0, kRed, TextAlign::kLeft), surface.Bounds()));
  EXPECT_EQ(InkBounds(surface), Rect(Rect{50, 20, 0, 0}));
  EXPECT_EQ(sFonts->Measure("abc", Font{"Arial", -3, false, false}).width, 0);
}

TEST_F(FontLibraryTest, DrawsAntiAliasedTextInTheRequestedColour) {
  Surface surface(200, 40);
  ASSERT_TRUE(sFonts->DrawText(surface, "Cond. 414", Style(16, kRed, TextAlign::kLeft),
                               Rect{10, 0, 190, 40}));
  int solid = 0;
  int partial = 0;
  for (int y = 0; y < surface.Height(); ++y) {
    for (int x = 0; x < surface.Width(); ++x) {
      const Color pixel = surface.GetPixel(x, y);
      if (pixel.a == 0) continue;
      // Drawn on a transparent surface, the colour stays exact and the
      // coverage goes into alpha.
      EXPECT_EQ(Color({255, pixel.r, pixel.g, pixel.b}), kRed) << "at " << x << ", " << y;
      (pixel.a == 255 ? solid : partial) += 1;
    }
  }
  // Both counts above 20 show solid glyph interiors as well as anti-aliased edges.
  EXPECT_GT(solid, 20);
  EXPECT_GT(partial, 20);
}

TEST_F(FontLibraryTest, TranslucentColourLimitsTheInk) {
  Surface surface(100, 30);
  ASSERT_TRUE(sFonts->DrawText(surface, "HHH", Style(20, Color{128, 0, 0, 255}, TextAlign::kLeft),
                               surface.Bounds()));
  int strongest = 0;
  for (int y = 0; y < 30; ++y) {
    for (int x = 0; x < 100; ++x) strongest = std::max<int>(strongest, surface.GetPixel(x, y).a);
  }
  // The test expects ink alpha to be coverage times the colour's 128, so fully covered pixels
  // reach exactly 128 and none go beyond it.
  EXPECT_EQ(strongest, 128);
}

struct AlignCase {
  const char* name;
  TextAlign align;
  friend void PrintTo(const AlignCase& c, std::ostream* out) { *out << c.name; }
};

class TextPlacement : public FontLibraryTest, public ::testing::WithParamInterface<AlignCase> {};

// Ink differs from the advance box by the side bearings, a pixel or two.
TEST_P(TextPlacement, SitsWhereTheAlignmentPutsIt) {
  const Rect rect{20, 10, 180, 50};
  const TextStyle style = Style(12, kRed, GetParam().align);
  Surface surface(200, 60);
  ASSERT_TRUE(sFonts->DrawText(surface, "Dyn. 421", style, rect));
  const Rect ink = InkBounds(surface);
  ASSERT_FALSE(ink.IsEmpty());
  const FontLibrary::TextSize size = sFonts->Measure("Dyn. 421", style.font);
  // The ink spans the measured advance width, give or take the bearings.
  EXPECT_NEAR(ink.Width(), size.width, 2);

  switch (GetParam().align) {
    case TextAlign::kLeft:
      EXPECT_NEAR(ink.left, rect.left, 2);
      break;
    case TextAlign::kRight:
      EXPECT_NEAR(ink.right, rect.right, 2);
      break;
    case TextAlign::kCenter:
      EXPECT_NEAR(ink.left - rect.left, rect.right - ink.right, 2);
      break;
  }
  // The line box (ascent + descent) is centred; the ink lies within it.
  const int lineTop = rect.top + (rect.Height() - size.height) / 2;
  EXPECT_GE(ink.top, lineTop);
  EXPECT_LE(ink.bottom, lineTop + size.height);
  EXPECT_LE(ink.top, lineTop + size.height / 3);
}

INSTANTIATE_TEST_SUITE_P(Alignments, TextPlacement,
                         ::testing::Values(AlignCase{"Left", TextAlign::kLeft},
                                           AlignCase{"Center", TextAlign::kCenter},
                                           AlignCase{"Right", TextAlign::kRight}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FontLibraryTest, NarrowRectangleDoesNotCutTheText) {
  Surface surface(100, 30);
  // A 4-pixel rectangle around x = 50: centred text spills well past both of its sides, with
  // ink.left + ink.right within 2 of 100, so it is centred and not cut.
  const Rect rect{48, 5, 52, 25};
  ASSERT_TRUE(sFonts->DrawText(surface, "Closed", Style(12, kRed, TextAlign::kCenter), rect));
  const Rect ink = InkBounds(surface);
  EXPECT_LT(ink.left, rect.left - 10);
  EXPECT_GT(ink.right, rect.right + 10);
  EXPECT_NEAR(ink.left + ink.right, rect.left + rect.right, 2);
}

// The editor's version label: its rectangle's bottom lies above its top, and
// the text hangs from the top, centred on x = 33.
TEST_F(FontLibraryTest, RectangleWithBottomAboveTopHangsTheTextFromItsTop) {
  Surface surface(728, 609);
  const Color lightGrey{255, 220, 220, 220};
  // Bottom 151 lies above top 575; the ink must start within 4 pixels below 575 and centre on (31
  // + 35) / 2 = 33.
  ASSERT_TRUE(sFonts->DrawText(surface, "v1.2.0", Style(12, lightGrey, TextAlign::kCenter),
                               Rect{31, 575, 35, 151}));
  const Rect ink = InkBounds(surface);
  ASSERT_FALSE(ink.IsEmpty());
  EXPECT_GE(ink.top, 575);
  EXPECT_LE(ink.top, 575 + 4);
  EXPECT_LE(ink.bottom, 575 + sFonts->Measure("v1.2.0", Font{}).height);
  EXPECT_NEAR((ink.left + ink.right) / 2.0, 33.0, 1.5);
  EXPECT_LT(ink.left, 31);
  EXPECT_GT(ink.right, 35);
}

struct EdgeCase {
  const char* name;
  Rect rect;
  bool someInkShows;
  friend void PrintTo(const EdgeCase& c, std::ostream* out) { *out << c.name; }
};

class TextAtSurfaceEdges : public FontLibraryTest,
                           public ::testing::WithParamInterface<EdgeCase> {};

// Glyphs that stick out of the surface are cut at its edges (the sanitizer
// build catches any write past them); what lies inside still shows.
TEST_P(TextAtSurfaceEdges, IsClippedToTheSurface) {
  Surface surface(60, 30);
  // At size 28 on a 30-high surface, descenders and the bar reach past the rectangle's edges.
  ASSERT_TRUE(
      sFonts->DrawText(surface, "Wgjy|", Style(28, kRed, TextAlign::kCenter), GetParam().rect));
  EXPECT_EQ(!InkBounds(surface).IsEmpty(), GetParam().someInkShows);
}

// OverTopWithBottomAboveTop hangs the text from y -10, so its lower part enters the surface;
// ExtremeCoordinates puts the text so far out that no ink may show.
INSTANTIATE_TEST_SUITE_P(
    Edges, TextAtSurfaceEdges,
    ::testing::Values(EdgeCase{"CoversAll", {0, 0, 60, 30}, true},
                      EdgeCase{"OverLeft", {-60, 0, 20, 30}, true},
                      EdgeCase{"OverRight", {40, 0, 120, 30}, true},
                      EdgeCase{"OverTop", {0, -25, 60, 5}, true},
                      EdgeCase{"OverBottom", {0, 20, 60, 50}, true},
                      EdgeCase{"OverTopWithBottomAboveTop", {0, -10, 60, -100}, true},
                      EdgeCase{"FarLeft", {-500, 0, -400, 30}, false},
                      EdgeCase{"FarBelow", {0, 300, 60, 330}, false},
                      EdgeCase{"ExtremeCoordinates", {INT_MIN, INT_MAX, INT_MIN, INT_MIN}, false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace gfx
