#pragma once

#include <string>

namespace gfx {

// Which font to draw with. size is the em size in pixels, the height the
// face is scaled to; a line of text takes a little more (ascent + descent).
struct Font {
  std::string family = "Arial";
  int size = 12;
  bool bold = false;
  bool italic = false;
};

}  // namespace gfx
