#pragma once

#include <cairo.h>

#include "tools/artwork/Canvas.h"

namespace artwork {

// The program's icon: the face of a small amplifier, a gold-piped cabinet
// with a strip of knobs above a grille that a clipped wave crosses. Each
// size is drawn afresh rather than scaled down, so that the small ones keep
// clean edges and only the detail that still reads at their size.
class IconPainter {
 public:
  // The sizes a desktop asks for, largest first.
  static constexpr int kSizes[] = {256, 128, 64, 48, 32, 16};

  static Canvas Draw(int size);

 private:
  static void DrawCabinet(cairo_t* cr, double size);
  static void DrawControlStrip(cairo_t* cr, double size);
  static void DrawGrille(cairo_t* cr, double size);
  static void DrawWave(cairo_t* cr, double size);
};

}  // namespace artwork
