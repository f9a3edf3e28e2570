#pragma once

#include "platform/graphics/Color.h"
#include "platform/graphics/Rect.h"
#include "platform/graphics/Surface.h"

namespace gfx {

enum class FillMode {
  kReplace,  // every covered pixel becomes the colour, its alpha included
  kBlend,    // the colour is composited over the pixels by its alpha
};

// Fills rect, clipped to the surface; an empty or inverted rect draws nothing.
void FillRect(Surface& destination, const Rect& rect, Color color, FillMode mode);

}  // namespace gfx
