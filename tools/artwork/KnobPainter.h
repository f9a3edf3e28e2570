#pragma once

#include <cairo.h>

#include "tools/artwork/Canvas.h"

namespace artwork {

// Film strips of knob frames stacked top to bottom, frame 0 at the minimum.
// The pointer turns through 300 degrees, from 7 o'clock to 5 o'clock; the
// light always falls from the upper left, so only the pointer and the
// knurling move from frame to frame.
class KnobPainter {
 public:
  static constexpr int kFrames = 100;
  static constexpr int kAmpKnobSize = 58;
  static constexpr int kFlatKnobSize = 32;

  // Clockwise from 12 o'clock, in radians.
  static double PointerAngle(int frame);

  static Canvas AmpKnobStrip();
  static Canvas FlatKnobStrip();

 private:
  static void DrawAmpKnob(cairo_t* cr, double angle);
  static void DrawFlatKnob(cairo_t* cr, double angle);
};

}  // namespace artwork
