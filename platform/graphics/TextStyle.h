#pragma once

#include "platform/graphics/Color.h"
#include "platform/graphics/Font.h"

namespace gfx {

// Where a line of text sits across its rectangle.
enum class TextAlign {
  kLeft,    // starts at the left edge
  kCenter,  // centred between left and right
  kRight,   // ends at the right edge
};

// Everything about drawing a line of text except where: the font, the colour
// (its alpha makes the text translucent) and the horizontal alignment.
struct TextStyle {
  Font font;
  Color color = Color{255, 0, 0, 0};
  TextAlign align = TextAlign::kCenter;
};

}  // namespace gfx
