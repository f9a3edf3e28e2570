#pragma once

#include <cstdint>
#include <vector>

#include "platform/graphics/Color.h"
#include "platform/graphics/Rect.h"
#include "platform/graphics/Surface.h"
#include "platform/graphics/TextStyle.h"

namespace gfx {

// One line of text laid out and rendered in one font: the coverage of each
// glyph and where it sits, ready to be blended in any colour at any place
// without asking the font again. FontLibrary makes them and keeps them, so a
// text drawn every frame is shaped and rendered once. Immutable once made.
class TextLine {
 public:
  // One rendered glyph: rows × width coverage bytes, its top-left corner
  // `left` pixels right of the line's start and `top` pixels below the
  // baseline (negative: above it).
  struct Glyph {
    int left = 0;
    int top = 0;
    int width = 0;
    int rows = 0;
    std::vector<std::uint8_t> coverage;
  };

  // Where the line starts across and where its baseline lies, in 64 bits so
  // that far-out rectangles cannot overflow.
  struct Origin {
    long long left = 0;
    long long baseline = 0;
    friend bool operator==(const Origin& x, const Origin& y) {
      return x.left == y.left && x.baseline == y.baseline;
    }
  };

  TextLine(int width, int ascent, int descent, std::vector<Glyph> glyphs);

  int Width() const { return mWidth; }
  int Height() const { return mAscent + mDescent; }

  // The line placed by rect as FontLibrary::DrawText describes.
  Origin PlaceIn(const Rect& rect, TextAlign align) const;
  // The pixels the glyphs cover at origin, cut to limits.
  Rect InkBounds(const Origin& origin, const Rect& limits) const;
  // Blends the glyphs in color at origin, only inside clip (and the surface).
  void Draw(Surface& destination, const Origin& origin, Color color, const Rect& clip) const;

 private:
  int mWidth;
  int mAscent;
  int mDescent;
  std::vector<Glyph> mGlyphs;
};

}  // namespace gfx
