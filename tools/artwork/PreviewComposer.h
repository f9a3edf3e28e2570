#pragma once

#include "tools/artwork/Artwork.h"
#include "tools/artwork/Canvas.h"

namespace artwork {

// Puts the pictures together roughly as the editor shows them, with sample
// texts in the editor's colours, to judge the artwork as a whole.
class PreviewComposer {
 public:
  static Canvas Compose(const Artwork& artwork);

 private:
  static void Blit(cairo_t* cr, const Canvas& strip, int frameHeight, int frame, double x,
                   double y);
  static void DrawSampleTexts(cairo_t* cr);
  static void DrawSampleBars(cairo_t* cr);
};

}  // namespace artwork
