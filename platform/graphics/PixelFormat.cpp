/*
 * Converts straight-alpha RGBA surface pixels into pixel values for a TrueColor visual. The
 * constructor reads each colour mask once into a shift and a bit count. Pack first darkens each
 * channel by the pixel's alpha, then scales it to the channel's width with Place and ORs in the
 * opaque bits. PackRow applies Pack to consecutive four-byte pixels.
 */
#include "platform/graphics/PixelFormat.h"

namespace gfx {

namespace {

std::uint32_t OverBlack(std::uint32_t channel, std::uint32_t alpha) {
  // Rounded channel × alpha / 255: channel 200 at alpha 128 gives (25600 + 127) / 255 = 100.
  return (channel * alpha + 127) / 255;
}

}  // namespace

PixelFormat::PixelFormat(std::uint32_t redMask, std::uint32_t greenMask, std::uint32_t blueMask,
                         std::uint32_t opaqueBits)
    : mRed(FromMask(redMask)),
      mGreen(FromMask(greenMask)),
      mBlue(FromMask(blueMask)),
      mOpaqueBits(opaqueBits) {}

PixelFormat::Channel PixelFormat::FromMask(std::uint32_t mask) {
  Channel channel;
  // A zero mask would never end the first loop, so it yields a channel of no bits at shift 0.
  if (mask == 0) return channel;
  // The trailing zeros give the shift and the run of ones after them gives the width: mask 0xFF00
  // gives shift 8, bits 8.
  while (!(mask & 1u)) {
    mask >>= 1;
    ++channel.shift;
  }
  while (mask & 1u) {
    mask >>= 1;
    ++channel.bits;
  }
  return channel;
}

std::uint32_t PixelFormat::Place(const Channel& channel, std::uint32_t value) {
  if (channel.bits == 0) return 0;
  std::uint32_t scaled = value;
  if (channel.bits < 8) {
    // Keeps the top bits: for a 5-bit channel, 255 >> 3 = 31, its full value.
    scaled = value >> (8 - channel.bits);
  } else {
    // Wider channels repeat the top bits, so full white stays full white.
    for (int filled = 8; filled < channel.bits; filled += 8) {
      scaled = (scaled << 8) | value;
    }
    // For 10 bits the loop makes 0xFFFF from 255, and the excess of 16 − 10 = 6 leaves 0x3FF.
    const int excess = ((channel.bits + 7) / 8) * 8 - channel.bits;
    scaled >>= excess;
  }
  return scaled << channel.shift;
}

std::uint32_t PixelFormat::Pack(const std::uint8_t* rgba) const {
  const std::uint32_t alpha = rgba[3];
  return Place(mRed, OverBlack(rgba[0], alpha)) | Place(mGreen, OverBlack(rgba[1], alpha)) |
         Place(mBlue, OverBlack(rgba[2], alpha)) | mOpaqueBits;
}

void PixelFormat::PackRow(const std::uint8_t* rgba, int count, std::uint32_t* out) const {
  for (int i = 0; i < count; ++i) out[i] = Pack(rgba + 4 * i);
}

}  // namespace gfx
