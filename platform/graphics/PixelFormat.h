#pragma once

#include <cstdint>

namespace gfx {

// Where a TrueColor visual keeps red, green and blue in a pixel value, read
// from the visual's channel masks, and the conversion of surface pixels into
// such values. A surface's alpha is straight, so a pixel shows over black:
// each channel is scaled by its alpha on the way out. On a visual with an
// alpha channel (opaqueBits, the bits of a 32-bit depth outside the colour
// masks) every pixel is opaque, since a compositor would show through a
// window of alpha 0.
class PixelFormat {
 public:
  PixelFormat(std::uint32_t redMask, std::uint32_t greenMask, std::uint32_t blueMask,
              std::uint32_t opaqueBits = 0);

  // One pixel, four bytes red, green, blue, alpha.
  std::uint32_t Pack(const std::uint8_t* rgba) const;
  void PackRow(const std::uint8_t* rgba, int count, std::uint32_t* out) const;

 private:
  struct Channel {
    int shift = 0;
    int bits = 0;
  };
  static Channel FromMask(std::uint32_t mask);
  static std::uint32_t Place(const Channel& channel, std::uint32_t value);

  Channel mRed;
  Channel mGreen;
  Channel mBlue;
  std::uint32_t mOpaqueBits;
};

}  // namespace gfx
