/*
 * Loads PNG files into 8-bit RGBA surfaces and saves surfaces as PNG, using libpng. Read checks
 * the signature itself. Decode then sets up a read struct whose error handler jumps back into
 * DecodeRows, which asks for RGBA8 and fills the surface row by row, pass by pass. Write opens the
 * file and Encode runs EncodeRows under the same jump scheme; a failed encode or close removes the
 * file. Each failure becomes a message through Report, and libpng's own text travels in a
 * PngErrorText on the caller's stack.
 */
#include "platform/graphics/PngFile.h"

#include <png.h>

#include <cerrno>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <new>

namespace gfx {
namespace {

// Larger than any bitmap the editor uses by far; it keeps a damaged header
// from asking for gigabytes before the pixel data shows it up.
constexpr png_uint_32 kMaxSide = 16384;
// The signature length; Read consumes these bytes before decoding, and DecodeRows tells libpng so
// with png_set_sig_bytes.
constexpr std::size_t kSignatureBytes = 8;

// libpng reports errors by calling this handler, which must not return: it
// leaves the message here and jumps back to the setjmp of the running step.
// Everything between that setjmp and the jump is kept free of objects with
// destructors, so the jump skips no clean-up.
struct PngErrorText {
  char text[200] = "";
};

// The error pointer is the PngErrorText that Decode or Encode passed to png_create_*_struct, so
// the message lands in that caller's buffer.
[[noreturn]] void OnPngError(png_structp png, png_const_charp message) {
  auto* error = static_cast<PngErrorText*>(png_get_error_ptr(png));
  std::snprintf(error->text, sizeof error->text, "%s", message);
  png_longjmp(png, 1);
}

// Warnings (an odd colour profile, say) do not stop the picture from loading.
void OnPngWarning(png_structp, png_const_charp) {}

// Always answers false, so a failing caller can return its result directly.
bool Report(std::string* error, const std::string& path, const std::string& reason) {
  if (error != nullptr) {
    *error = path + ": " + reason;
  }
  return false;
}

// Asks libpng for 8-bit RGBA whatever the file holds.
void RequestRgba8(png_structp png, png_infop info) {
  const png_byte colorType = png_get_color_type(png, info);
  // Expansion turns a palette into RGB, grey below 8 bits into 8-bit grey, and a tRNS chunk into
  // an alpha channel; scale_16 reduces 16-bit samples with rounding.
  png_set_expand(png);
  png_set_scale_16(png);
  if ((colorType & PNG_COLOR_MASK_COLOR) == 0) {
    png_set_gray_to_rgb(png);
  }
  // A filler alpha of 0xFF goes in only when neither an alpha channel nor a tRNS chunk will supply
  // one, so every row comes out four bytes per pixel.
  if ((colorType & PNG_COLOR_MASK_ALPHA) == 0 && !png_get_valid(png, info, PNG_INFO_tRNS)) {
    png_set_add_alpha(png, 0xFF, PNG_FILLER_AFTER);
  }
}

bool DecodeRows(png_structp png, png_infop info, Surface& picture) {
  // Nonzero when OnPngError jumps back here; picture may then hold a partly filled surface, which
  // Decode discards.
  if (setjmp(png_jmpbuf(png))) {
    return false;
  }
  png_set_sig_bytes(png, kSignatureBytes);
  // An image wider or taller than kMaxSide then fails inside png_read_info through the error
  // handler.
  png_set_user_limits(png, kMaxSide, kMaxSide);
  png_read_info(png, info);
  RequestRgba8(png, info);
  // One pass for a plain image, seven for an interlaced one; each pass writes its own pixels into
  // rows that already hold the earlier passes, so all rows stay in the surface until the last
  // pass.
  const int passes = png_set_interlace_handling(png);
  png_read_update_info(png, info);
  picture = Surface(static_cast<int>(png_get_image_width(png, info)),
                    static_cast<int>(png_get_image_height(png, info)));
  for (int pass = 0; pass < passes; ++pass) {
    for (int y = 0; y < picture.Height(); ++y) {
      png_read_row(png, picture.Row(y), nullptr);
    }
  }
  png_read_end(png, nullptr);
  return true;
}

bool HasPngSignature(std::FILE* file) {
  png_byte signature[kSignatureBytes];
  // A file shorter than eight bytes fails the read and counts as not a PNG.
  return std::fread(signature, 1, kSignatureBytes, file) == kSignatureBytes &&
         png_sig_cmp(signature, 0, kSignatureBytes) == 0;
}

std::optional<Surface> Decode(std::FILE* file, const std::string& path, std::string* error) {
  PngErrorText pngError;
  png_structp png =
      png_create_read_struct(PNG_LIBPNG_VER_STRING, &pngError, OnPngError, OnPngWarning);
  png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
  // Also covers a failed png_create_read_struct, since info then stays null.
  if (info == nullptr) {
    png_destroy_read_struct(&png, nullptr, nullptr);
    Report(error, path, "out of memory");
    return std::nullopt;
  }
  png_init_io(png, file);
  Surface picture;
  bool decoded = false;
  try {
    // Allocating the surface can throw std::bad_alloc; it is caught here, outside the setjmp
    // frame, and its text replaces libpng's.
    decoded = DecodeRows(png, info, picture);
  } catch (const std::bad_alloc&) {
    std::snprintf(pngError.text, sizeof pngError.text, "out of memory");
  }
  // Destroyed on both paths before the result is looked at; pngError is a local and outlives the
  // struct.
  png_destroy_read_struct(&png, &info, nullptr);
  if (!decoded) {
    Report(error, path, std::string("damaged PNG file (") + pngError.text + ")");
    return std::nullopt;
  }
  return picture;
}

bool EncodeRows(png_structp png, png_infop info, const Surface& picture) {
  if (setjmp(png_jmpbuf(png))) {
    return false;
  }
  // 8-bit RGBA, without interlacing, matches the surface's byte layout, so each row goes out as it
  // stands.
  png_set_IHDR(png, info, static_cast<png_uint_32>(picture.Width()),
               static_cast<png_uint_32>(picture.Height()), 8, PNG_COLOR_TYPE_RGB_ALPHA,
               PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  for (int y = 0; y < picture.Height(); ++y) {
    png_write_row(png, picture.Row(y));
  }
  png_write_end(png, info);
  return true;
}

bool Encode(std::FILE* file, const Surface& picture, std::string* reason) {
  PngErrorText pngError;
  png_structp png =
      png_create_write_struct(PNG_LIBPNG_VER_STRING, &pngError, OnPngError, OnPngWarning);
  png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
  if (info == nullptr) {
    png_destroy_write_struct(&png, nullptr);
    *reason = "out of memory";
    return false;
  }
  png_init_io(png, file);
  // An error inside makes EncodeRows answer false, leaving libpng's message in pngError.text.
  const bool encoded = EncodeRows(png, info, picture);
  png_destroy_write_struct(&png, &info);
  if (!encoded) {
    *reason = pngError.text;
  }
  return encoded;
}

}  // namespace

std::optional<Surface> PngFile::Read(const std::string& path, std::string* error) {
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (file == nullptr) {
    Report(error, path, std::string("cannot open (") + std::strerror(errno) + ")");
    return std::nullopt;
  }
  std::optional<Surface> picture;
  // The signature check leaves the file positioned after those eight bytes, which is where
  // decoding resumes.
  if (HasPngSignature(file)) {
    picture = Decode(file, path, error);
  } else {
    Report(error, path, "not a PNG file");
  }
  std::fclose(file);
  return picture;
}

bool PngFile::Write(const Surface& surface, const std::string& path, std::string* error) {
  if (surface.IsEmpty()) {
    return Report(error, path, "cannot write an empty picture");
  }
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) {
    return Report(error, path, std::string("cannot create (") + std::strerror(errno) + ")");
  }
  std::string reason;
  const bool encoded = Encode(file, surface, &reason);
  // fclose's result matters because buffered data may fail to reach the file only when it is
  // closed.
  const bool closed = std::fclose(file) == 0;
  // errno explains the failure only when fclose was the failing step; an encode failure keeps
  // libpng's message.
  if (encoded && !closed) {
    reason = std::strerror(errno);
  }
  if (encoded && closed) {
    return true;
  }
  // Any failure after the file was created removes the incomplete file.
  std::remove(path.c_str());
  return Report(error, path, "cannot write (" + reason + ")");
}

}  // namespace gfx
