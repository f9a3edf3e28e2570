/*
 * Checks that a DrawList holding a fill, a copy, a blend and a line of text produces the same
 * bytes as calling the drawing functions directly, whether it is drawn whole or tile by tile, and
 * that list equality and Bounds follow the recorded calls. Record and DrawAtOnce must make the
 * same four calls in the same order with the same arguments. SetUp lays out the text line that the
 * list records.
 */
#include "platform/graphics/DrawList.h"

#include <gtest/gtest.h>

#include <cstring>

#include "platform/graphics/Blit.h"
#include "platform/graphics/FontLibrary.h"
#include "tests/platform/graphics/PixelPrinting.h"

namespace gfx {
namespace {

constexpr int kW = 64;
constexpr int kH = 48;

// A picture with every alpha from 0 to 255, so that blends round differently
// across it.
Surface Picture() {
  Surface picture(40, 30);
  for (int y = 0; y < 30; ++y) {
    for (int x = 0; x < 40; ++x) {
      picture.SetPixel(x, y, Color::FromArgb((x * 7 + y * 13) % 256, x * 6, y * 8, 200 - x));
    }
  }
  return picture;
}

bool SamePixels(const Surface& a, const Surface& b) {
  for (int y = 0; y < a.Height(); ++y) {
    // Compares raw row bytes using only a's stride, so both surfaces must share size and layout; a
    // difference in any channel fails.
    if (std::memcmp(a.Row(y), b.Row(y), a.Stride()) != 0) return false;
  }
  return true;
}

class DrawListTest : public ::testing::Test {
 protected:
  void SetUp() override {
    line = FontLibrary::Shared().LayOutLine("Crunch 800", font);
    ASSERT_TRUE(line);
    style.font = font;
    style.color = Color::FromArgb(200, 255, 177, 32);
  }

  // Fill, copy, blend and text, overlapping and partly outside the canvas.
  void Record(DrawList& list) {
    list.Fill(Rect{-5, 4, 30, 20}, Color::FromArgb(128, 255, 255, 255), FillMode::kBlend);
    list.Copy(20, -6, picture, Rect{0, 0, 40, 30});
    list.Blend(30, 25, picture, Rect{5, 5, 40, 30}, 0.25f);
    // The list places the laid-out line with PlaceIn, while DrawAtOnce passes the same rectangle
    // and alignment to DrawText; the test expects both to put the text in the same place.
    list.Text(line, line->PlaceIn(textRect, style.align), style.color);
  }
  // The same calls drawn at once.
  void DrawAtOnce(Surface& surface) {
    FillRect(surface, Rect{-5, 4, 30, 20}, Color::FromArgb(128, 255, 255, 255), FillMode::kBlend);
    CopyBlit(surface, 20, -6, picture, Rect{0, 0, 40, 30});
    BlendBlit(surface, 30, 25, picture, Rect{5, 5, 40, 30}, 0.25f);
    FontLibrary::Shared().DrawText(surface, "Crunch 800", style, textRect);
  }

  Font font;
  TextStyle style;
  const Rect textRect{2, 30, 62, 44};
  std::shared_ptr<const TextLine> line;
  const Surface picture = Picture();
};

TEST_F(DrawListTest, DrawnWholeOrPieceByPieceGivesThePixelsOfDrawingAtOnce) {
  Surface expected(kW, kH);
  expected.Clear(Color::FromArgb(255, 30, 60, 90));
  DrawAtOnce(expected);

  DrawList list(Rect{0, 0, kW, kH});
  Record(list);
  Surface whole(kW, kH);
  whole.Clear(Color::FromArgb(255, 30, 60, 90));
  list.Draw(whole, whole.Bounds());
  EXPECT_TRUE(SamePixels(whole, expected));

  // In tiles of uneven sizes, each drawn over the same background.
  Surface tiled(kW, kH);
  tiled.Clear(Color::FromArgb(255, 30, 60, 90));
  // Tiles of 11 x 7 do not divide 64 x 48, so the last column and row run past the canvas. No two
  // tiles overlap, so a pixel blended twice would show as a difference.
  for (int top = 0; top < kH; top += 7) {
    for (int left = 0; left < kW; left += 11) {
      list.Draw(tiled, Rect{left, top, left + 11, top + 7});
    }
  }
  EXPECT_TRUE(SamePixels(tiled, expected));
  // The calls reach past every edge of the canvas (the fill from x -5, the copy from y -6, the
  // blend to x 65 and y 50), yet the expected bounds are the canvas itself.
  EXPECT_EQ(list.Bounds(), (Rect{0, 0, kW, kH}));
}

TEST_F(DrawListTest, EqualListsAreTheSameCallsAndBoundsCoverTheInk) {
  DrawList first(Rect{0, 0, kW, kH});
  DrawList second(Rect{0, 0, kW, kH});
  Record(first);
  Record(second);
  EXPECT_EQ(first, second);
  second.Fill(Rect{0, 0, 1, 1}, Color{}, FillMode::kReplace);
  EXPECT_NE(first, second);

  second.Clear();
  EXPECT_EQ(second.Bounds(), Rect{});
  second.Text(line, line->PlaceIn(textRect, style.align), style.color);
  Surface drawn(kW, kH);
  second.Draw(drawn, drawn.Bounds());
  Rect ink;
  for (int y = 0; y < kH; ++y) {
    for (int x = 0; x < kW; ++x) {
      // Any nonzero alpha counts as ink; starting from an empty Rect, the union grows into the box
      // around all of it.
      if (drawn.GetPixel(x, y).a != 0) ink = ink.Union(Rect{x, y, x + 1, y + 1});
    }
  }
  EXPECT_EQ(second.Bounds(), ink);

  // Drawn the same in another colour, the text is another picture.
  DrawList other(Rect{0, 0, kW, kH});
  other.Text(line, line->PlaceIn(textRect, style.align), Color::FromArgb(255, 0, 0, 0));
  EXPECT_NE(second, other);
}

}  // namespace
}  // namespace gfx
