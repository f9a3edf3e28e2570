#include "platform/graphics/Rect.h"

#include <algorithm>

namespace gfx {

Rect Rect::Intersect(const Rect& other) const {
  const Rect overlap{std::max(left, other.left), std::max(top, other.top),
                     std::min(right, other.right), std::min(bottom, other.bottom)};
  return overlap.IsEmpty() ? Rect{} : overlap;
}

}  // namespace gfx
