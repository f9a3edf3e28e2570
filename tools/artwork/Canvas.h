#pragma once

#include <cairo.h>

#include <string>

namespace artwork {

// One cairo image surface with its drawing context; starts fully transparent.
class Canvas {
 public:
  Canvas(int width, int height);
  ~Canvas();
  Canvas(Canvas&& other) noexcept;
  Canvas& operator=(Canvas&& other) noexcept;
  Canvas(const Canvas&) = delete;
  Canvas& operator=(const Canvas&) = delete;

  int Width() const { return mWidth; }
  int Height() const { return mHeight; }
  cairo_t* Context() const { return mContext; }
  cairo_surface_t* Surface() const { return mSurface; }

  // Direct pixel writes for the procedural textures; channels 0..1, opaque.
  void SetOpaquePixel(int x, int y, double red, double green, double blue);
  void FinishPixelWrites();

  // Always 8-bit RGBA, even for an opaque picture (cairo's own writer would
  // drop the alpha channel there).
  void SavePng(const std::string& path) const;

 private:
  void Release();

  int mWidth = 0;
  int mHeight = 0;
  cairo_surface_t* mSurface = nullptr;
  cairo_t* mContext = nullptr;
};

}  // namespace artwork
