/*
 * Allocates a zero-filled pixel buffer for a surface, and reads, writes and fills its RGBA pixels,
 * ignoring any coordinate outside it.
 */
#include "platform/graphics/Surface.h"

#include <algorithm>

namespace gfx {

Surface::Surface(int width, int height)
    : mWidth(std::max(0, width)),
      mHeight(std::max(0, height)),
      mPixels(static_cast<std::size_t>(mWidth) * static_cast<std::size_t>(mHeight) * kBytesPerPixel,
              0) {
  // A size such as 5 × 0 holds no pixels; zeroing both sides keeps Width, Bounds and Stride
  // consistent with that.
  if (IsEmpty()) {
    mWidth = 0;
    mHeight = 0;
  }
}

Color Surface::GetPixel(int x, int y) const {
  if (!Contains(x, y)) {
    return Color{};
  }
  const std::uint8_t* p = mPixels.data() + Offset(x, y);
  return Color{p[3], p[0], p[1], p[2]};
}

void Surface::SetPixel(int x, int y, Color color) {
  if (!Contains(x, y)) {
    return;
  }
  std::uint8_t* p = mPixels.data() + Offset(x, y);
  p[0] = color.r;
  p[1] = color.g;
  p[2] = color.b;
  p[3] = color.a;
}

void Surface::Clear(Color color) {
  // Steps four bytes at a time; an empty surface has an empty buffer, so nothing is written.
  for (std::size_t i = 0; i < mPixels.size(); i += kBytesPerPixel) {
    mPixels[i] = color.r;
    mPixels[i + 1] = color.g;
    mPixels[i + 2] = color.b;
    mPixels[i + 3] = color.a;
  }
}

}  // namespace gfx
