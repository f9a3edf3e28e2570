/*
 * Fills a rectangle of a surface, clipped to its bounds: either it writes the colour's four bytes
 * into every pixel, or it composites the colour through BlendPixel by its alpha.
 */
#include "platform/graphics/FillRect.h"

#include "platform/graphics/PixelBlend.h"

namespace gfx {

void FillRect(Surface& destination, const Rect& rect, Color color, FillMode mode) {
  const Rect area = rect.Intersect(destination.Bounds());
  if (area.IsEmpty()) {
    return;
  }
  // Computed once for the whole fill; an alpha of 255 gives 1.0, and 128 gives about 0.5.
  const float alpha = color.a * (1.0f / 255.0f);
  for (int y = area.top; y < area.bottom; ++y) {
    std::uint8_t* pixel = destination.Row(y) + area.left * Surface::kBytesPerPixel;
    for (int x = area.left; x < area.right; ++x, pixel += Surface::kBytesPerPixel) {
      if (mode == FillMode::kReplace) {
        pixel[0] = color.r;
        pixel[1] = color.g;
        pixel[2] = color.b;
        pixel[3] = color.a;
      } else {
        BlendPixel(pixel, color.r, color.g, color.b, alpha);
      }
    }
  }
}

}  // namespace gfx
