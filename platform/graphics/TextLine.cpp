/*
 * Places a pre-rendered line of glyphs in a rectangle and blends their coverage into a surface.
 * PlaceIn turns a rectangle and an alignment into an Origin, in 64 bits so sums of far-out
 * coordinates cannot overflow. InkBounds and Draw offset each glyph from that origin and clip it.
 * InkBounds collects the clipped rectangles into one; Draw blends the glyph's coverage bytes
 * through BlendPixel.
 */
#include "platform/graphics/TextLine.h"

#include <algorithm>
#include <utility>

#include "platform/graphics/PixelBlend.h"

namespace gfx {
namespace {

// Halves, rounding toward minus infinity: 7 gives 3 and −7 gives −4, where plain division would
// give −3.
long long FloorHalf(long long value) { return value >= 0 ? value / 2 : -((1 - value) / 2); }

}  // namespace

TextLine::TextLine(int width, int ascent, int descent, std::vector<Glyph> glyphs)
    : mWidth(width), mAscent(ascent), mDescent(descent), mGlyphs(std::move(glyphs)) {}

TextLine::Origin TextLine::PlaceIn(const Rect& rect, TextAlign align) const {
  Origin origin;
  switch (align) {
    case TextAlign::kLeft:
      origin.left = rect.left;
      break;
    case TextAlign::kRight:
      origin.left = static_cast<long long>(rect.right) - mWidth;
      break;
    case TextAlign::kCenter:
      // For example, left 0, right 101 and width 40 give floor(61 / 2) = 30.
      origin.left = FloorHalf(static_cast<long long>(rect.left) + rect.right - mWidth);
      break;
  }
  // With no height to centre in, the line hangs from the top.
  const long long top = rect.bottom < rect.top
                            ? rect.top
                            : FloorHalf(static_cast<long long>(rect.top) + rect.bottom - Height());
  // The baseline lies mAscent below the line's top.
  origin.baseline = top + mAscent;
  return origin;
}

Rect TextLine::InkBounds(const Origin& origin, const Rect& limits) const {
  Rect ink;
  for (const Glyph& glyph : mGlyphs) {
    const long long left = std::max<long long>(origin.left + glyph.left, limits.left);
    const long long top = std::max<long long>(origin.baseline + glyph.top, limits.top);
    const long long right =
        std::min<long long>(origin.left + glyph.left + glyph.width, limits.right);
    const long long bottom =
        std::min<long long>(origin.baseline + glyph.top + glyph.rows, limits.bottom);
    // A glyph cut away entirely by limits adds nothing.
    if (right <= left || bottom <= top) {
      continue;
    }
    // Clipped to limits, the corners fit in int; a union with the first, empty ink rectangle
    // answers the glyph's rectangle.
    ink = ink.Union(Rect{static_cast<int>(left), static_cast<int>(top), static_cast<int>(right),
                         static_cast<int>(bottom)});
  }
  return ink;
}

void TextLine::Draw(Surface& destination, const Origin& origin, Color color,
                    const Rect& clip) const {
  const Rect area = clip.Intersect(destination.Bounds());
  if (area.IsEmpty()) {
    return;
  }
  // Coverage 0..255 times colour alpha 0..255, divided by 255², gives BlendPixel's opacity 0..1:
  // coverage 255 at alpha 128 gives about 0.5.
  const float scale = color.a * (1.0f / (255.0f * 255.0f));
  for (const Glyph& glyph : mGlyphs) {
    const long long left = origin.left + glyph.left;
    const long long top = origin.baseline + glyph.top;
    // The glyph rows and columns inside area; when none lie inside, first is not below end and the
    // loops do nothing.
    const long long firstRow = std::max(0LL, area.top - top);
    const long long endRow = std::min<long long>(glyph.rows, area.bottom - top);
    const long long firstColumn = std::max(0LL, area.left - left);
    const long long endColumn = std::min<long long>(glyph.width, area.right - left);
    for (long long row = firstRow; row < endRow; ++row) {
      // Coverage is stored row by row, width bytes to a row.
      const std::uint8_t* coverage = glyph.coverage.data() + row * glyph.width + firstColumn;
      std::uint8_t* pixel = destination.Row(static_cast<int>(top + row)) +
                            (left + firstColumn) * Surface::kBytesPerPixel;
      for (long long column = firstColumn; column < endColumn; ++column) {
        BlendPixel(pixel, color.r, color.g, color.b, *coverage++ * scale);
        pixel += Surface::kBytesPerPixel;
      }
    }
  }
}

}  // namespace gfx
