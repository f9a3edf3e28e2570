#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace vst3host {

// An RGB picture, 8 bits per channel, rows top to bottom.
class Image {
 public:
  struct Rgb {
    std::uint8_t r, g, b;
    bool operator==(const Rgb& o) const { return r == o.r && g == o.g && b == o.b; }
    bool operator!=(const Rgb& o) const { return !(*this == o); }
  };

  Image() = default;
  Image(int width, int height) : mWidth(width), mHeight(height), mPixels(Index(width, height)) {}

  int Width() const { return mWidth; }
  int Height() const { return mHeight; }
  Rgb Pixel(int x, int y) const { return mPixels[Index(x, y)]; }
  void SetPixel(int x, int y, Rgb rgb) { mPixels[Index(x, y)] = rgb; }

  // Writes an 8-bit RGB PNG file; false when it cannot.
  bool SavePng(const std::string& path) const;

 private:
  size_t Index(int x, int y) const {
    return static_cast<size_t>(y) * static_cast<size_t>(mWidth) + static_cast<size_t>(x);
  }

  int mWidth = 0;
  int mHeight = 0;
  std::vector<Rgb> mPixels;
};

}  // namespace vst3host
