#pragma once

#include <cstdint>

namespace gfx {

// Composites a colour "source over" one straight-alpha RGBA pixel. alpha is
// the source's opacity 0..1, with any weight or glyph coverage already
// multiplied in. The result stays straight alpha, so a translucent
// destination keeps the right colour instead of darkening towards black.
inline void BlendPixel(std::uint8_t* pixel, std::uint8_t red, std::uint8_t green, std::uint8_t blue,
                       float alpha) {
  if (alpha <= 0.0f) {
    return;
  }
  if (alpha > 1.0f) {
    alpha = 1.0f;
  }
  const float below = pixel[3] * (1.0f / 255.0f) * (1.0f - alpha);
  const float outAlpha = alpha + below;
  const auto mix = [&](std::uint8_t source, std::uint8_t destination) {
    return static_cast<std::uint8_t>((source * alpha + destination * below) / outAlpha + 0.5f);
  };
  pixel[0] = mix(red, pixel[0]);
  pixel[1] = mix(green, pixel[1]);
  pixel[2] = mix(blue, pixel[2]);
  pixel[3] = static_cast<std::uint8_t>(outAlpha * 255.0f + 0.5f);
}

}  // namespace gfx
