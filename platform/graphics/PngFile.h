#pragma once

#include <optional>
#include <string>

#include "platform/graphics/Surface.h"

namespace gfx {

// Reads and writes PNG files. Failures never throw or abort: Read answers an
// empty optional and Write false, and both put a message naming the file and
// the reason into *error when error is not null.
class PngFile {
 public:
  // Any colour type and bit depth (grey, palette, truecolour, with or without
  // alpha or a transparency chunk, 1 to 16 bits, interlaced or not) comes
  // back as 8-bit RGBA with straight alpha. Sample values are taken as they
  // stand in the file, without gamma correction; 16-bit samples are scaled
  // to 8 bits with rounding.
  static std::optional<Surface> Read(const std::string& path, std::string* error = nullptr);

  // Writes 8-bit RGBA, non-interlaced. An empty surface is refused. A file
  // that could not be written completely is removed.
  static bool Write(const Surface& surface, const std::string& path, std::string* error = nullptr);
};

}  // namespace gfx
