#pragma once

namespace gfx {
class Surface;
}

// A picture loaded by IGraphics::LoadIBitmap: a strip of N equal frames,
// stacked from the top (or side by side from the left). The surface owns the
// pixels; an IBitmap is a cheap handle that stays valid as long as the
// surface. A picture that could not be loaded has W = H = 0 and draws nothing.
struct IBitmap {
  const gfx::Surface* mData = nullptr;
  int W = 0;  // the whole picture
  int H = 0;
  int N = 1;  // frames
  bool mFramesAreHorizontal = false;

  IBitmap() = default;
  IBitmap(const gfx::Surface* pData, int w, int h, int n = 1, bool framesAreHorizontal = false)
      : mData(pData), W(w), H(h), N(n < 1 ? 1 : n), mFramesAreHorizontal(framesAreHorizontal) {}

  int FrameWidth() const { return mFramesAreHorizontal ? W / N : W; }
  int FrameHeight() const { return mFramesAreHorizontal ? H : H / N; }
};
