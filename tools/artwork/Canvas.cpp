/*
 * Wraps one cairo ARGB32 image surface and the context drawing on it, owning both and handing them
 * over on move so each is destroyed exactly once. Procedural textures write opaque pixels straight
 * into the surface memory, and FinishPixelWrites must follow before cairo draws over them. SavePng
 * flushes pending cairo drawing, turns the premultiplied native-endian words into straight RGBA
 * bytes and writes them with libpng at full compression. Every failure throws std::runtime_error.
 */
#include "tools/artwork/Canvas.h"

#include <png.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <stdexcept>
#include <vector>

namespace artwork {
namespace {

// Clamps to 0..1, then rounds to nearest: 0.5 gives 127.5 + 0.5, truncated to 128.
std::uint8_t ToByte(double channel) {
  return static_cast<std::uint8_t>(std::clamp(channel, 0.0, 1.0) * 255.0 + 0.5);
}

// Rounded division that the caller only makes with a nonzero alpha; the min caps a channel that
// exceeds its alpha. Example: channel 64, alpha 128 gives (16320 + 64) / 128 = 128.
std::uint8_t Unpremultiply(std::uint32_t channel, std::uint32_t alpha) {
  return static_cast<std::uint8_t>(
      std::min<std::uint32_t>(255, (channel * 255 + alpha / 2) / alpha));
}

// cairo keeps premultiplied native-endian ARGB words; PNG wants straight RGBA bytes.
std::vector<std::uint8_t> StraightRgba(cairo_surface_t* surface, int width, int height) {
  const unsigned char* data = cairo_image_surface_get_data(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  std::vector<std::uint8_t> rgba(static_cast<std::size_t>(width) * height * 4);
  for (int y = 0; y < height; ++y) {
    const auto* row =
        reinterpret_cast<const std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
    for (int x = 0; x < width; ++x) {
      const std::uint32_t pixel = row[x];
      // Shifting the whole 32-bit word finds alpha whatever the byte order, because cairo stores
      // each pixel as a native-endian word.
      const std::uint32_t alpha = pixel >> 24;
      std::uint8_t* out = &rgba[(static_cast<std::size_t>(y) * width + x) * 4];
      out[3] = static_cast<std::uint8_t>(alpha);
      // A fully transparent pixel carries no colour, and skipping it avoids dividing by zero.
      if (alpha == 0) {
        out[0] = out[1] = out[2] = 0;
        continue;
      }
      out[0] = Unpremultiply((pixel >> 16) & 0xFF, alpha);
      out[1] = Unpremultiply((pixel >> 8) & 0xFF, alpha);
      out[2] = Unpremultiply(pixel & 0xFF, alpha);
    }
  }
  return rgba;
}

void WriteRgbaPng(const std::string& path, const std::vector<std::uint8_t>& rgba, int width,
                  int height) {
  FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) throw std::runtime_error("cannot create " + path);
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  // libpng reports errors by long-jumping back to this setjmp, so one cleanup path serves both a
  // failed setup and a failed write.
  if (info == nullptr || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    std::fclose(file);
    throw std::runtime_error("cannot write " + path);
  }
  png_init_io(png, file);
  png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
               PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  png_set_compression_level(png, 9);
  png_write_info(png, info);
  for (int y = 0; y < height; ++y) {
    // Rows are packed at width * 4 bytes with no padding, unlike the cairo surface.
    png_write_row(png, &rgba[static_cast<std::size_t>(y) * width * 4]);
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  // A failing fclose can mean buffered data never reached the file, so it is reported too.
  if (std::fclose(file) != 0) throw std::runtime_error("cannot finish " + path);
}

}  // namespace

Canvas::Canvas(int width, int height)
    : mWidth(width),
      mHeight(height),
      mSurface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height)),
      mContext(cairo_create(mSurface)) {
  // cairo signals a failed surface or context through the context's error status rather than a
  // null pointer.
  if (cairo_status(mContext) != CAIRO_STATUS_SUCCESS)
    throw std::runtime_error("cairo: out of memory");
}

Canvas::~Canvas() { Release(); }

Canvas::Canvas(Canvas&& other) noexcept
    : mWidth(other.mWidth),
      mHeight(other.mHeight),
      mSurface(other.mSurface),
      mContext(other.mContext) {
  // Nulling the source makes its later Release a no-op.
  other.mSurface = nullptr;
  other.mContext = nullptr;
}

Canvas& Canvas::operator=(Canvas&& other) noexcept {
  // Without this check a self-move would destroy the very surface it then keeps.
  if (this != &other) {
    Release();
    mWidth = other.mWidth;
    mHeight = other.mHeight;
    mSurface = other.mSurface;
    mContext = other.mContext;
    other.mSurface = nullptr;
    other.mContext = nullptr;
  }
  return *this;
}

void Canvas::Release() {
  // The context refers to the surface, so it goes first.
  if (mContext != nullptr) cairo_destroy(mContext);
  if (mSurface != nullptr) cairo_surface_destroy(mSurface);
  mContext = nullptr;
  mSurface = nullptr;
}

// x must lie in 0..width-1 and y in 0..height-1; rows are found through the stride because cairo
// may pad them.
void Canvas::SetOpaquePixel(int x, int y, double red, double green, double blue) {
  unsigned char* data = cairo_image_surface_get_data(mSurface);
  const int stride = cairo_image_surface_get_stride(mSurface);
  auto* row = reinterpret_cast<std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
  // With alpha at 255, premultiplied and straight values coincide, so the channels go in unscaled.
  row[x] = 0xFF000000u | (std::uint32_t{ToByte(red)} << 16) | (std::uint32_t{ToByte(green)} << 8) |
           std::uint32_t{ToByte(blue)};
}

void Canvas::FinishPixelWrites() { cairo_surface_mark_dirty(mSurface); }

void Canvas::SavePng(const std::string& path) const {
  // Completes any pending cairo drawing before the raw memory is read.
  cairo_surface_flush(mSurface);
  WriteRgbaPng(path, StraightRgba(mSurface, mWidth, mHeight), mWidth, mHeight);
}

}  // namespace artwork
