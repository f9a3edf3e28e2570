#pragma once

#include <string>

namespace gfx {

// One face of an installed font file, as the font configuration names it.
struct FontFile {
  std::string path;
  int index = 0;       // face within a collection file
  std::string family;  // e.g. "Liberation Sans" for a request of "Arial"
  std::string style;   // e.g. "Regular", "Bold Italic"
};

}  // namespace gfx
