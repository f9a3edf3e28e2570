#pragma once

namespace gfx {

// A rectangle of pixels: left and top inside, right and bottom just outside.
// Nothing keeps right >= left or bottom >= top; such an inverted rectangle
// covers no pixels, and every drawing call treats it as empty.
struct Rect {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;

  int Width() const { return right - left; }
  int Height() const { return bottom - top; }
  bool IsEmpty() const { return right <= left || bottom <= top; }

  // The pixels both rectangles cover; empty (all zero) when they share none.
  Rect Intersect(const Rect& other) const;
  // The smallest rectangle covering both; an empty one adds nothing.
  Rect Union(const Rect& other) const;
  bool Intersects(const Rect& other) const { return !Intersect(other).IsEmpty(); }

  friend bool operator==(const Rect& x, const Rect& y) {
    return x.left == y.left && x.top == y.top && x.right == y.right && x.bottom == y.bottom;
  }
  friend bool operator!=(const Rect& x, const Rect& y) { return !(x == y); }
};

}  // namespace gfx
