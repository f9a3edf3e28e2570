#pragma once

#include <vector>

#include "platform/graphics/Rect.h"

namespace gfx {

// The parts of a surface to draw anew, as a few rectangles that do not
// overlap: rectangles that touch one another are merged, so no pixel is
// drawn twice, and past a handful they all become one.
class DirtyRegion {
 public:
  static constexpr int kMaxRects = 8;

  void Clear() { mRects.clear(); }
  // An empty rectangle adds nothing.
  void Add(const Rect& rect);
  const std::vector<Rect>& Rects() const { return mRects; }
  // Everything in one rectangle.
  Rect Bounds() const;

 private:
  std::vector<Rect> mRects;
};

}  // namespace gfx
