#pragma once

#include <cairo.h>

#include "tools/artwork/Canvas.h"

namespace artwork {

// The on/off switch strip: an illuminated rocker, off in the top frame, lit
// and rocked the other way in the second.
class SwitchPainter {
 public:
  static constexpr int kSize = 42;

  static Canvas Strip();

 private:
  static void DrawBezel(cairo_t* cr);
  static void DrawRocker(cairo_t* cr, bool on);
  static void DrawGlow(cairo_t* cr);
};

}  // namespace artwork
