#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/graphics/Color.h"
#include "platform/graphics/Rect.h"

namespace gfx {

// A picture of width x height pixels, 8 bits per channel, rows top to bottom,
// each pixel four bytes in the order red, green, blue, alpha. Alpha is
// straight (not premultiplied), as PNG files keep it, so a surface goes to
// and from a file unchanged.
//
// A surface is a plain value: copies are deep, and one instance may be used
// from one thread at a time.
class Surface {
 public:
  static constexpr int kBytesPerPixel = 4;

  // An empty surface of 0 x 0 pixels.
  Surface() = default;
  // Transparent black; a negative size counts as 0.
  Surface(int width, int height);

  int Width() const { return mWidth; }
  int Height() const { return mHeight; }
  bool IsEmpty() const { return mWidth == 0 || mHeight == 0; }
  Rect Bounds() const { return Rect{0, 0, mWidth, mHeight}; }

  // Outside the surface GetPixel answers transparent black and SetPixel
  // does nothing.
  Color GetPixel(int x, int y) const;
  void SetPixel(int x, int y, Color color);

  void Clear(Color color);

  // Raw access for blitters and window back ends: Row(y) points at the first
  // byte of row y, which must lie within 0 .. Height() - 1.
  std::uint8_t* Row(int y) { return mPixels.data() + Offset(0, y); }
  const std::uint8_t* Row(int y) const { return mPixels.data() + Offset(0, y); }
  std::size_t Stride() const { return static_cast<std::size_t>(mWidth) * kBytesPerPixel; }

 private:
  bool Contains(int x, int y) const { return x >= 0 && y >= 0 && x < mWidth && y < mHeight; }
  std::size_t Offset(int x, int y) const {
    return static_cast<std::size_t>(y) * Stride() + static_cast<std::size_t>(x) * kBytesPerPixel;
  }

  int mWidth = 0;
  int mHeight = 0;
  std::vector<std::uint8_t> mPixels;
};

}  // namespace gfx
