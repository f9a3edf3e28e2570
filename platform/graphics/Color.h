#pragma once

#include <algorithm>
#include <cstdint>

namespace gfx {

// A colour with straight (not premultiplied) alpha, each channel 0..255.
// The members run alpha first, as the editor's colour tables are written.
struct Color {
  std::uint8_t a = 0;
  std::uint8_t r = 0;
  std::uint8_t g = 0;
  std::uint8_t b = 0;

  // From ints as the editor keeps them; values outside 0..255 are clamped.
  static constexpr Color FromArgb(int alpha, int red, int green, int blue) {
    return Color{Clamp(alpha), Clamp(red), Clamp(green), Clamp(blue)};
  }

  friend constexpr bool operator==(const Color& x, const Color& y) {
    return x.a == y.a && x.r == y.r && x.g == y.g && x.b == y.b;
  }
  friend constexpr bool operator!=(const Color& x, const Color& y) { return !(x == y); }

 private:
  static constexpr std::uint8_t Clamp(int value) {
    return static_cast<std::uint8_t>(std::min(255, std::max(0, value)));
  }
};

}  // namespace gfx
