#pragma once

#include <cairo.h>

#include <string>

#include "tools/artwork/Canvas.h"
#include "tools/artwork/Layout.h"
#include "tools/artwork/Paint.h"

namespace artwork {

// The editor's opaque background: a tolex-covered amplifier with a brushed
// gold control panel, a grille-cloth cabinet section holding the level
// display, and a label beside every control the editor places on it.
class BackgroundPainter {
 public:
  static Canvas Draw();

 private:
  BackgroundPainter();

  void DrawCovering();
  void DrawTopStrip();
  void DrawControlPanel();
  void DrawBrand();
  void DrawAmpControls();
  void DrawCabinetSection();
  void DrawSpeakerBehindCloth(double cx, double cy, double radius);
  void DrawScope();
  void DrawSidePanels();
  void DrawVersionPlate();

  void GoldPlate(double x, double y, double width, double height, double radius);
  void Screw(double cx, double cy, double turn);
  void CaptionWindow(const Rect& caption);
  void CaptionLabelAbove(const Rect& caption, const std::string& name);
  void KnobScale(const Rect& knob, double inner, double outer, Colour colour, double alpha);
  void LabelBelow(const Rect& control, const std::string& name, double gap);

  Canvas mCanvas;
  cairo_t* mCr;
};

}  // namespace artwork
