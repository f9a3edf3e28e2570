#pragma once

#include <ostream>

#include "platform/graphics/Color.h"
#include "platform/graphics/Rect.h"

// Readable failure messages: colours and rectangles as numbers, not bytes.
namespace gfx {

inline void PrintTo(const Color& c, std::ostream* out) {
  *out << "argb(" << int(c.a) << ", " << int(c.r) << ", " << int(c.g) << ", " << int(c.b) << ")";
}

inline void PrintTo(const Rect& r, std::ostream* out) {
  *out << "rect(" << r.left << ", " << r.top << ", " << r.right << ", " << r.bottom << ")";
}

}  // namespace gfx
