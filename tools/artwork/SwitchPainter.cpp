/*
 * Paints the two kSize-square frames of the switch strip, stacked vertically in one canvas. Strip
 * translates and clips to each frame in turn, then calls DrawGlow (on frame only), DrawBezel and
 * DrawRocker, so the glow lies behind the bezel and the rocker sits on top. The rocker is two
 * halves, each a vertical gradient, and their shading is swapped between off and on to show which
 * end is pressed.
 */
#include "tools/artwork/SwitchPainter.h"

#include <cmath>

#include "tools/artwork/Paint.h"

namespace artwork {
namespace {

// The rocker sits 3 units inside the bezel on every side: 9.5 + 3 = 12.5, 23 - 6 = 17 and 35 - 6 =
// 29.
constexpr double kBezelX = 9.5;
constexpr double kBezelY = 3.5;
constexpr double kBezelW = 23.0;
constexpr double kBezelH = 35.0;
constexpr double kRockerX = 12.5;
constexpr double kRockerY = 6.5;
constexpr double kRockerW = 17.0;
constexpr double kRockerH = 29.0;

constexpr Colour kLitCore{1.0, 0.62, 0.28};
constexpr Colour kLitBody{0.95, 0.28, 0.06};
constexpr Colour kDarkBody{0.30, 0.07, 0.04};

void FillHalf(cairo_t* cr, double top, double height, Colour light, Colour dark, bool facesUp) {
  // The gradient runs down the half, and facesUp puts the light colour at its top edge.
  cairo_pattern_t* face = cairo_pattern_create_linear(0, top, 0, top + height);
  Paint::GradientStop(face, 0.0, facesUp ? light : dark);
  Paint::GradientStop(face, 1.0, facesUp ? dark : light);
  cairo_set_source(cr, face);
  cairo_rectangle(cr, kRockerX, top, kRockerW, height);
  cairo_fill(cr);
  cairo_pattern_destroy(face);
}

// When one is true the mark is a vertical bar 7 long; otherwise it is a ring of radius 3.2, both
// centred across the rocker.
void DrawMark(cairo_t* cr, bool one, double cy, double alpha) {
  cairo_set_line_width(cr, 1.6);
  cairo_set_source_rgba(cr, 1.0, 0.95, 0.85, alpha);
  const double cx = kRockerX + kRockerW / 2.0;
  if (one) {
    cairo_move_to(cr, cx, cy - 3.5);
    cairo_line_to(cr, cx, cy + 3.5);
  } else {
    cairo_new_sub_path(cr);
    cairo_arc(cr, cx, cy, 3.2, 0, 2 * M_PI);
  }
  cairo_stroke(cr);
}

}  // namespace

Canvas SwitchPainter::Strip() {
  Canvas strip(kSize, 2 * kSize);
  cairo_t* cr = strip.Context();
  for (int frame = 0; frame < 2; ++frame) {
    const bool on = frame == 1;
    cairo_save(cr);
    // Translating and then clipping keeps each frame's drawing within local 0 to kSize, so frame 1
    // lands at y 42 to 84.
    cairo_translate(cr, 0, frame * kSize);
    cairo_rectangle(cr, 0, 0, kSize, kSize);
    cairo_clip(cr);
    if (on) DrawGlow(cr);
    DrawBezel(cr);
    DrawRocker(cr, on);
    cairo_restore(cr);
  }
  return strip;
}

void SwitchPainter::DrawGlow(cairo_t* cr) {
  const double c = kSize / 2.0;
  // The glow holds alpha 0.55 out to radius 8 and fades to none at 21, half the frame, so it
  // reaches the middle of each frame edge.
  cairo_pattern_t* glow = cairo_pattern_create_radial(c, c, 8.0, c, c, 21.0);
  cairo_pattern_add_color_stop_rgba(glow, 0.0, 1.0, 0.35, 0.08, 0.55);
  cairo_pattern_add_color_stop_rgba(glow, 1.0, 1.0, 0.35, 0.08, 0.0);
  cairo_set_source(cr, glow);
  cairo_rectangle(cr, 0, 0, kSize, kSize);
  cairo_fill(cr);
  cairo_pattern_destroy(glow);
}

void SwitchPainter::DrawBezel(cairo_t* cr) {
  cairo_set_source_rgba(cr, 0, 0, 0, 0.35);
  // Paints a shadow one unit larger, offset 1 right and 2 down, before the bezel itself.
  Paint::RoundedRect(cr, kBezelX + 1.0, kBezelY + 2.0, kBezelW + 1.0, kBezelH + 1.0, 5.0);
  cairo_fill(cr);
  cairo_pattern_t* bezel = cairo_pattern_create_linear(0, kBezelY, 0, kBezelY + kBezelH);
  Paint::GradientStop(bezel, 0.0, {0.30, 0.30, 0.30});
  Paint::GradientStop(bezel, 0.15, {0.10, 0.10, 0.10});
  Paint::GradientStop(bezel, 1.0, {0.03, 0.03, 0.03});
  cairo_set_source(cr, bezel);
  // cairo keeps its own reference to the source, so the pattern can be released before the fill.
  cairo_pattern_destroy(bezel);
  Paint::RoundedRect(cr, kBezelX, kBezelY, kBezelW, kBezelH, 4.5);
  // Keeping the path lets the same shape take the dark 1-unit border.
  cairo_fill_preserve(cr);
  cairo_set_line_width(cr, 1.0);
  cairo_set_source_rgba(cr, 0, 0, 0, 0.9);
  cairo_stroke(cr);
}

void SwitchPainter::DrawRocker(cairo_t* cr, bool on) {
  const double half = kRockerH / 2.0;
  const double mid = kRockerY + half;
  const Colour body = on ? kLitBody : kDarkBody;
  const Colour bright = on ? kLitCore : Paint::Scale(kDarkBody, 1.8);
  const Colour dim = Paint::Scale(body, on ? 0.8 : 0.55);
  // The raised half faces up toward the light; the pressed half sinks into shade.
  FillHalf(cr, kRockerY, half, bright, body, !on);
  // When off, the lower half runs from 0.35 of the body at the fold to 0.55 at the bottom, darker
  // than the upper half. When on, both halves are brightest at the fold and reach the body colour
  // at the ends.
  FillHalf(cr, mid, half, on ? bright : dim, Paint::Scale(body, on ? 1.0 : 0.35), on);
  // Adds a 3-high dark band just below the fold when off and just above it when on.
  if (!on) {
    cairo_set_source_rgba(cr, 0, 0, 0, 0.55);
    cairo_rectangle(cr, kRockerX, mid, kRockerW, 3.0);
    cairo_fill(cr);
  } else {
    cairo_set_source_rgba(cr, 0, 0, 0, 0.45);
    cairo_rectangle(cr, kRockerX, mid - 3.0, kRockerW, 3.0);
    cairo_fill(cr);
  }
  cairo_set_line_width(cr, 1.0);
  cairo_set_source_rgba(cr, 0, 0, 0, 0.8);
  cairo_rectangle(cr, kRockerX, kRockerY, kRockerW, kRockerH);
  cairo_stroke(cr);
  // Each mark sits at the centre of its half. The bar is bright only when on, and the ring stays
  // dim in both states.
  DrawMark(cr, true, kRockerY + half / 2.0, on ? 0.95 : 0.35);
  DrawMark(cr, false, mid + half / 2.0, on ? 0.55 : 0.35);
}

}  // namespace artwork
