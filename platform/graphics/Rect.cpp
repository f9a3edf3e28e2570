/*
 * Intersection and union of half-open rectangles, both answering the all-zero rectangle whenever
 * the result would be empty.
 */
#include "platform/graphics/Rect.h"

#include <algorithm>

namespace gfx {

Rect Rect::Intersect(const Rect& other) const {
  const Rect overlap{std::max(left, other.left), std::max(top, other.top),
                     std::min(right, other.right), std::min(bottom, other.bottom)};
  // Disjoint rectangles give an inverted overlap, which becomes Rect{}.
  return overlap.IsEmpty() ? Rect{} : overlap;
}

Rect Rect::Union(const Rect& other) const {
  if (IsEmpty()) {
    // Two empty rectangles give Rect{}.
    return other.IsEmpty() ? Rect{} : other;
  }
  if (other.IsEmpty()) {
    return *this;
  }
  return Rect{std::min(left, other.left), std::min(top, other.top), std::max(right, other.right),
              std::max(bottom, other.bottom)};
}

}  // namespace gfx
