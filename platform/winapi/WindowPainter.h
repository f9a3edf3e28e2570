#pragma once

#include "platform/graphics/Surface.h"

namespace winapi {

class Window;
class WidgetPainter;

// Draws a top-level window as it looks: the dialog background, the menu bar
// with its open title, then each control in place, the ones made first on
// top. Hidden controls are left out.
class WindowPainter {
 public:
  // surface takes the window's size.
  static void Paint(const Window& topLevel, gfx::Surface& surface);

 private:
  static void PaintChildren(const Window& window, WidgetPainter& painter);
};

}  // namespace winapi
