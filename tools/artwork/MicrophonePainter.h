#pragma once

#include <cairo.h>

#include "tools/artwork/Canvas.h"

namespace artwork {

// Generic microphone pictures on transparent ground. The two side views
// point left, toward the speaker at the left of the cabinet display.
class MicrophonePainter {
 public:
  static Canvas DynamicCardioid();          // 160 x 48, side view
  static Canvas WideBodyDynamic();          // 160 x 48, side view
  static Canvas LargeDiaphragmCondenser();  // 40 x 80, front view
  static Canvas ShockMountedCondenser();    // 70 x 70, front view in its cradle

 private:
  static void Mesh(cairo_t* cr, double x, double y, double width, double height, double pitch);
  static void Cylinder(cairo_t* cr, double top, double bottom, double bright, double dark);
  static void Column(cairo_t* cr, double left, double right, double bright, double dark);
};

}  // namespace artwork
