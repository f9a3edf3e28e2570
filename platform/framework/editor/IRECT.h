#pragma once

#include <algorithm>

struct IBitmap;

// A rectangle of the editor surface in pixels: L and T inside, R and B just
// outside. Nothing keeps R >= L or B >= T; such an inverted rectangle covers
// no pixel and no mouse position, yet still places text (see IGraphics).
struct IRECT {
  int L = 0;
  int T = 0;
  int R = 0;
  int B = 0;

  IRECT() = default;
  IRECT(int l, int t, int r, int b) : L(l), T(t), R(r), B(b) {}
  // A bitmap control's area: one frame of the bitmap with its top-left at x, y.
  IRECT(int x, int y, const IBitmap* pBitmap);

  int W() const { return R - L; }
  int H() const { return B - T; }
  float MW() const { return 0.5f * static_cast<float>(L + R); }
  float MH() const { return 0.5f * static_cast<float>(T + B); }
  bool Empty() const { return R <= L || B <= T; }
  bool Contains(int x, int y) const { return x >= L && x < R && y >= T && y < B; }

  // The same size with its top-left corner at x, y.
  IRECT MovedTo(int x, int y) const { return IRECT(x, y, x + W(), y + H()); }
  IRECT Shifted(int dx, int dy) const { return IRECT(L + dx, T + dy, R + dx, B + dy); }
  // The smallest rectangle covering both; an empty one adds nothing.
  IRECT Union(const IRECT& other) const {
    if (Empty()) return other;
    if (other.Empty()) return *this;
    return IRECT(std::min(L, other.L), std::min(T, other.T), std::max(R, other.R),
                 std::max(B, other.B));
  }

  friend bool operator==(const IRECT& x, const IRECT& y) {
    return x.L == y.L && x.T == y.T && x.R == y.R && x.B == y.B;
  }
  friend bool operator!=(const IRECT& x, const IRECT& y) { return !(x == y); }
};
