/*
 * Paints the frames of the two knob film strips with cairo, each frame in its own square cell
 * reached by translating down frame times the knob size and clipping to the cell. The amp knob is
 * layered, in call order, from a soft shadow, a knurled skirt whose ridges turn with the pointer,
 * a dark dome, a gold insert, a shadowed cream pointer and a glint. The flat knob is a dark disc
 * under a wedge-shaded spun face, a rim and a dark pointer. The helpers share one angle
 * convention, radians clockwise from 12 o'clock with y growing downward.
 */
#include "tools/artwork/KnobPainter.h"

#include <cmath>

#include "tools/artwork/Paint.h"

namespace artwork {
namespace {

// The 60 degrees left out sit at the bottom, between the end stops.
constexpr double kSweep = 300.0 * M_PI / 180.0;
// Direction of the light on the knob faces: from the upper left.
constexpr double kLightAngle = -0.25 * M_PI;

double Lit(double angle) {
  // Angle measured clockwise from 12 o'clock; 1 when a surface faces the light.
  const double x = std::sin(angle);
  const double y = -std::cos(angle);
  // Dot product of the surface direction with the light direction (sin L, -cos L), mapped from
  // -1..1 to 0..1. Example: angle -pi/4 gives (-0.707, -0.707), dot 1, result 1; angle 3pi/4 gives
  // 0.
  return 0.5 + 0.5 * (x * std::sin(kLightAngle) + y * -std::cos(kLightAngle));
}

// y is subtracted because it grows downward, so angle 0 points up.
void PointAt(double cx, double cy, double radius, double angle, double* x, double* y) {
  *x = cx + radius * std::sin(angle);
  *y = cy - radius * std::cos(angle);
}

// Only builds the path; the caller sets the source and strokes.
void RadialLine(cairo_t* cr, double cx, double cy, double from, double to, double angle) {
  double x = 0.0;
  double y = 0.0;
  PointAt(cx, cy, from, angle, &x, &y);
  cairo_move_to(cr, x, y);
  PointAt(cx, cy, to, angle, &x, &y);
  cairo_line_to(cr, x, y);
}

void DrawKnurledSkirt(cairo_t* cr, double c, double radius, double angle) {
  Paint::Source(cr, {0.05, 0.05, 0.05});
  Paint::Circle(cr, c, c, radius);
  cairo_fill(cr);
  constexpr int kRidges = 40;
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_width(cr, 1.3);
  for (int i = 0; i < kRidges; ++i) {
    // Offsetting by the pointer angle turns the knurling with the knob; 40 ridges sit 9 degrees
    // apart, and their shading follows the fixed light.
    const double ridge = angle + 2.0 * M_PI * i / kRidges;
    const double light = Lit(ridge);
    // Grey runs from 0.16 on the shadowed side to 0.58 facing the light.
    Paint::Source(cr, {0.16 + 0.42 * light, 0.16 + 0.42 * light, 0.16 + 0.42 * light}, 0.9);
    RadialLine(cr, c, c, radius - 3.6, radius - 0.7, ridge);
    cairo_stroke(cr);
  }
}

void DrawDome(cairo_t* cr, double c, double radius) {
  // A diagonal from upper left to lower right, matching the light.
  cairo_pattern_t* dome =
      cairo_pattern_create_linear(c - radius, c - radius, c + radius, c + radius);
  Paint::GradientStop(dome, 0.0, {0.34, 0.33, 0.32});
  Paint::GradientStop(dome, 0.5, {0.11, 0.11, 0.11});
  Paint::GradientStop(dome, 1.0, {0.03, 0.03, 0.03});
  cairo_set_source(cr, dome);
  Paint::Circle(cr, c, c, radius);
  cairo_fill(cr);
  cairo_pattern_destroy(dome);

  // Rim: a bright edge toward the light, a dark one away from it.
  cairo_set_line_width(cr, 1.0);
  cairo_pattern_t* rim =
      cairo_pattern_create_linear(c - radius, c - radius, c + radius, c + radius);
  cairo_pattern_add_color_stop_rgba(rim, 0.0, 1, 1, 1, 0.45);
  cairo_pattern_add_color_stop_rgba(rim, 0.5, 1, 1, 1, 0.0);
  cairo_pattern_add_color_stop_rgba(rim, 1.0, 0, 0, 0, 0.6);
  cairo_set_source(cr, rim);
  // Half a pixel in, so the 1-pixel stroke stays inside the filled disc.
  Paint::Circle(cr, c, c, radius - 0.5);
  cairo_stroke(cr);
  cairo_pattern_destroy(rim);
}

void DrawGoldInsert(cairo_t* cr, double c, double radius) {
  cairo_pattern_t* metal =
      cairo_pattern_create_radial(c - radius * 0.4, c - radius * 0.5, 0.5, c, c, radius * 1.1);
  Paint::GradientStop(metal, 0.0, {1.0, 0.95, 0.78});
  Paint::GradientStop(metal, 0.35, palette::kPaleGold);
  Paint::GradientStop(metal, 0.8, palette::kGold);
  Paint::GradientStop(metal, 1.0, palette::kDarkGold);
  cairo_set_source(cr, metal);
  Paint::Circle(cr, c, c, radius);
  cairo_fill(cr);
  cairo_pattern_destroy(metal);
  cairo_set_line_width(cr, 0.8);
  cairo_set_source_rgba(cr, 1.0, 0.95, 0.8, 0.35);
  Paint::Circle(cr, c, c, radius - 2.5);
  cairo_stroke(cr);
  cairo_set_source_rgba(cr, 0.2, 0.13, 0.03, 0.8);
  Paint::Circle(cr, c, c, radius);
  cairo_stroke(cr);
}

void DrawPointer(cairo_t* cr, double c, double from, double to, double angle, double width) {
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  // The dark stroke is 1.6 wider and drawn first, leaving a 0.8-pixel halo on each side of the
  // cream line.
  cairo_set_line_width(cr, width + 1.6);
  cairo_set_source_rgba(cr, 0, 0, 0, 0.55);
  RadialLine(cr, c, c, from, to, angle);
  cairo_stroke(cr);
  cairo_set_line_width(cr, width);
  Paint::Source(cr, palette::kCream);
  RadialLine(cr, c, c, from, to, angle);
  cairo_stroke(cr);
}

void DrawSpecular(cairo_t* cr, double cx, double cy, double radius, double alpha) {
  cairo_pattern_t* glint = cairo_pattern_create_radial(cx, cy, 0.0, cx, cy, radius);
  cairo_pattern_add_color_stop_rgba(glint, 0.0, 1, 1, 1, alpha);
  cairo_pattern_add_color_stop_rgba(glint, 1.0, 1, 1, 1, 0.0);
  cairo_set_source(cr, glint);
  Paint::Circle(cr, cx, cy, radius);
  cairo_fill(cr);
  cairo_pattern_destroy(glint);
}

// Spun aluminium: the reflection varies with the angle around the centre.
void DrawSpunFace(cairo_t* cr, double c, double radius) {
  constexpr int kWedges = 180;
  for (int i = 0; i < kWedges; ++i) {
    const double a0 = 2.0 * M_PI * i / kWedges;
    // Each wedge reaches a fifth of a step into the next, so antialiased neighbours leave no
    // hairline seams.
    const double a1 = 2.0 * M_PI * (i + 1.2) / kWedges;
    const double mid = (a0 + a1) / 2.0;
    // Period pi in the angle, so two bright lobes face each other; cairo_arc measures from the
    // positive x axis, so they fall at lower right and upper left. Level ranges 0.50 to 0.88
    // before grain.
    const double sheen = 0.5 + 0.5 * std::cos(2.0 * (mid - 0.25 * M_PI));
    // A fixed per-wedge wobble of at most 0.025, the same in every frame.
    const double grain = 0.025 * std::sin(i * 12.9898);
    const double level = 0.50 + 0.38 * sheen + grain;
    cairo_set_source_rgb(cr, level, level, level * 1.02);
    cairo_move_to(cr, c, c);
    cairo_arc(cr, c, c, radius, a0, a1);
    cairo_close_path(cr);
    cairo_fill(cr);
  }
}

}  // namespace

double KnobPainter::PointerAngle(int frame) {
  // Dividing by kFrames - 1 puts frame 0 at -150 degrees and frame 99 exactly at +150.
  return -kSweep / 2.0 + kSweep * frame / (kFrames - 1);
}

Canvas KnobPainter::AmpKnobStrip() {
  Canvas strip(kAmpKnobSize, kAmpKnobSize * kFrames);
  cairo_t* cr = strip.Context();
  for (int frame = 0; frame < kFrames; ++frame) {
    // Save and restore undo the translate and clip per frame; the clip matters because the shadow,
    // centred at 30,31 with radius 27, reaches past the 58-pixel cell.
    cairo_save(cr);
    cairo_translate(cr, 0, frame * kAmpKnobSize);
    cairo_rectangle(cr, 0, 0, kAmpKnobSize, kAmpKnobSize);
    cairo_clip(cr);
    DrawAmpKnob(cr, PointerAngle(frame));
    cairo_restore(cr);
  }
  return strip;
}

Canvas KnobPainter::FlatKnobStrip() {
  Canvas strip(kFlatKnobSize, kFlatKnobSize * kFrames);
  cairo_t* cr = strip.Context();
  for (int frame = 0; frame < kFrames; ++frame) {
    cairo_save(cr);
    cairo_translate(cr, 0, frame * kFlatKnobSize);
    cairo_rectangle(cr, 0, 0, kFlatKnobSize, kFlatKnobSize);
    cairo_clip(cr);
    DrawFlatKnob(cr, PointerAngle(frame));
    cairo_restore(cr);
  }
  return strip;
}

void KnobPainter::DrawAmpKnob(cairo_t* cr, double angle) {
  const double c = kAmpKnobSize / 2.0;
  // Offset down and right, away from the upper-left light.
  Paint::SoftShadow(cr, c + 1.0, c + 2.0, 20.0, 27.0, 0.6);
  DrawKnurledSkirt(cr, c, 24.5, angle);
  DrawDome(cr, c, 20.0);
  DrawGoldInsert(cr, c, 9.5);
  // The pointer runs from just outside the 9.5 insert across the dome into the skirt.
  DrawPointer(cr, c, 12.0, 22.5, angle, 2.4);
  DrawSpecular(cr, c - 7.0, c - 9.0, 9.0, 0.16);
}

void KnobPainter::DrawFlatKnob(cairo_t* cr, double angle) {
  const double c = kFlatKnobSize / 2.0;
  Paint::SoftShadow(cr, c + 0.8, c + 1.2, 11.5, 14.8, 0.6);
  Paint::Source(cr, {0.07, 0.07, 0.07});
  Paint::Circle(cr, c, c, 13.5);
  cairo_fill(cr);
  DrawSpunFace(cr, c, 12.3);
  cairo_set_line_width(cr, 1.0);
  cairo_pattern_t* rim = cairo_pattern_create_linear(c - 12, c - 12, c + 12, c + 12);
  cairo_pattern_add_color_stop_rgba(rim, 0.0, 1, 1, 1, 0.7);
  cairo_pattern_add_color_stop_rgba(rim, 0.5, 1, 1, 1, 0.0);
  cairo_pattern_add_color_stop_rgba(rim, 1.0, 0, 0, 0, 0.5);
  cairo_set_source(cr, rim);
  Paint::Circle(cr, c, c, 11.8);
  cairo_stroke(cr);
  cairo_pattern_destroy(rim);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_width(cr, 2.2);
  cairo_set_source_rgb(cr, 0.08, 0.07, 0.06);
  // Kept inside the 12.3 spun face.
  RadialLine(cr, c, c, 4.5, 10.8, angle);
  cairo_stroke(cr);
}

}  // namespace artwork
