/*
 * Writes an Image as an 8-bit RGB PNG with libpng, one row at a time, straight from the pixel
 * vector.
 */
#include "tools/vst3host/Image.h"

#include <png.h>

#include <cstdio>
#include <memory>

namespace vst3host {

namespace {

struct FileCloser {
  void operator()(std::FILE* pFile) const { std::fclose(pFile); }
};

// The destructor frees the write and info structures on every return from SavePng, including the
// early returns and the return after a libpng error jump.
struct PngWriter {
  png_structp png = nullptr;
  png_infop info = nullptr;
  ~PngWriter() { png_destroy_write_struct(&png, &info); }
};

}  // namespace

bool Image::SavePng(const std::string& path) const {
  // An image with no pixels has nothing a PNG can hold, so it fails before the file is opened.
  if (mWidth < 1 || mHeight < 1) return false;
  std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "wb"));
  if (!file) return false;
  PngWriter writer;
  writer.png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  if (!writer.png) return false;
  writer.info = png_create_info_struct(writer.png);
  if (!writer.info) return false;
  // libpng reports errors by jumping here; nothing below owns anything that
  // the jump would skip.
  if (setjmp(png_jmpbuf(writer.png))) return false;
  png_init_io(writer.png, file.get());
  png_set_IHDR(writer.png, writer.info, static_cast<png_uint_32>(mWidth),
               static_cast<png_uint_32>(mHeight), 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(writer.png, writer.info);
  for (int y = 0; y < mHeight; ++y) {
    // Rgb is three packed bytes, as libpng wants a row.
    static_assert(sizeof(Rgb) == 3);
    // Each row starts at Index(0, y), and rows lie contiguous in the vector, width pixels apart.
    png_write_row(writer.png, reinterpret_cast<png_const_bytep>(&mPixels[Index(0, y)]));
  }
  png_write_end(writer.png, nullptr);
  // The flush brings out any write error the buffered stream has held back; the closer then closes
  // the file.
  return std::fflush(file.get()) == 0;
}

}  // namespace vst3host
