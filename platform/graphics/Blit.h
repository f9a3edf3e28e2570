#pragma once

#include <optional>

#include "platform/graphics/Rect.h"
#include "platform/graphics/Surface.h"

namespace gfx {

// Both blits take the part of `source` inside sourceRect and draw it with
// its top-left corner at (x, y) of `destination`, pixel for pixel. The part
// is clipped to both surfaces: what falls outside either is skipped and the
// rest stays where it would have been. An empty or inverted sourceRect draws
// nothing. Source and destination may be the same surface.

// The part of a blit that lands inside destination (a surface's bounds, or
// a part of them): `from` in the source, drawn from (toX, toY) on, with the
// same size. Empty when nothing lands there.
struct BlitArea {
  Rect from;
  int toX;
  int toY;
};
std::optional<BlitArea> ClipBlit(const Rect& destination, int x, int y, const Surface& source,
                                 const Rect& sourceRect);

// Copies all four channels unchanged, alpha included: the pixels of the
// destination are replaced, whatever the source's alpha.
void CopyBlit(Surface& destination, int x, int y, const Surface& source, const Rect& sourceRect);

// Composites the source "over" the destination through its alpha channel,
// each pixel's alpha multiplied by weight (clamped to 0..1): 1 draws the
// bitmap as it is, 0.25 a faint ghost of it, 0 nothing.
void BlendBlit(Surface& destination, int x, int y, const Surface& source, const Rect& sourceRect,
               float weight);

}  // namespace gfx
