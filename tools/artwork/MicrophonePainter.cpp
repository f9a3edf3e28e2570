/*
 * Paints four microphone pictures into new canvases using cairo paths and linear gradients. Each
 * picture first fills its silhouette offset as a shadow through WithShadow, then paints its parts
 * from back to front. For each part a path is built, Cylinder or Column sets a gradient across it,
 * and cairo_fill_preserve keeps the path for a following stroke. Grilles are clipped to their own
 * path inside a save/restore pair while Mesh draws on them. The path helpers only append segments
 * and the shading helpers only set sources; filling and stroking are left to the caller.
 */
#include "tools/artwork/MicrophonePainter.h"

#include <cmath>

#include "tools/artwork/Paint.h"

namespace artwork {
namespace {

// The picture's whole outline, filled once, offset down and right: a shadow
// that lifts the microphone off the display behind it.
template <typename Path>
void WithShadow(cairo_t* cr, Path silhouette) {
  // The fill takes and clears whatever path is current, so call this with no path pending. The
  // restore undoes the translation.
  cairo_save(cr);
  cairo_translate(cr, 1.5, 2.5);
  silhouette();
  cairo_set_source_rgba(cr, 0, 0, 0, 0.35);
  cairo_fill(cr);
  cairo_restore(cr);
}

// Strokes and clears the current path, so it comes after a fill_preserve of the same shape.
void Outline(cairo_t* cr, double alpha) {
  cairo_set_line_width(cr, 1.0);
  cairo_set_source_rgba(cr, 0, 0, 0, alpha);
  cairo_stroke(cr);
}

// Appends a closed trapezoid centred on cy, with half-height half0 at x0 narrowing to half1 at x1.
void TaperedBody(cairo_t* cr, double x0, double half0, double x1, double half1, double cy) {
  cairo_move_to(cr, x0, cy - half0);
  cairo_line_to(cr, x1, cy - half1);
  cairo_line_to(cr, x1, cy + half1);
  cairo_line_to(cr, x0, cy + half0);
  cairo_close_path(cr);
}

// Appends a shape with top corners rounded to topRadius and a square bottom. The path runs from
// the top edge round the right corner, down, across and up, and the new sub-path keeps it from
// joining a previous point.
void HeadOutline(cairo_t* cr, double x, double y, double width, double height, double topRadius) {
  cairo_new_sub_path(cr);
  cairo_arc(cr, x + width - topRadius, y + topRadius, topRadius, -M_PI / 2, 0);
  cairo_line_to(cr, x + width, y + height);
  cairo_line_to(cr, x, y + height);
  cairo_arc(cr, x + topRadius, y + topRadius, topRadius, M_PI, 1.5 * M_PI);
  cairo_close_path(cr);
}

void LeftDome(cairo_t* cr, double x, double y, double width, double height) {
  const double r = height / 2.0;
  cairo_new_sub_path(cr);
  cairo_move_to(cr, x + width, y);
  cairo_line_to(cr, x + width, y + height);
  cairo_line_to(cr, x + r * 0.9, y + height);
  cairo_curve_to(cr, x - r * 0.15, y + height, x - r * 0.15, y, x + r * 0.9, y);
  cairo_close_path(cr);
}

}  // namespace

void MicrophonePainter::Mesh(cairo_t* cr, double x, double y, double width, double height,
                             double pitch) {
  // Adds two families of 45-degree lines spaced pitch apart along x to the current path and
  // strokes them. Starting d at -height brings in the lines that enter through the left edge. The
  // lines overrun the rectangle sideways, so every caller clips first.
  cairo_set_line_width(cr, 0.7);
  cairo_set_source_rgba(cr, 0.05, 0.05, 0.06, 0.55);
  for (double d = -height; d < width + height; d += pitch) {
    cairo_move_to(cr, x + d, y);
    cairo_line_to(cr, x + d + height, y + height);
    cairo_move_to(cr, x + d + height, y);
    cairo_line_to(cr, x + d, y + height);
  }
  // A single stroke covers the union of all the lines, so each crossing gets the 0.55 alpha once
  // rather than twice.
  cairo_stroke(cr);
}

// Horizontal cylinder shading: a bright band just above the axis.
void MicrophonePainter::Cylinder(cairo_t* cr, double top, double bottom, double bright,
                                 double dark) {
  // Coordinates are in user space, so callers pass the shape's own top and bottom. The stops run
  // from a dim top edge to a highlight at 28%, a mid tone at 60% and the darkest value at the
  // bottom, with blue slightly raised.
  cairo_pattern_t* shade = cairo_pattern_create_linear(0, top, 0, bottom);
  cairo_pattern_add_color_stop_rgb(shade, 0.0, dark * 1.6, dark * 1.6, dark * 1.7);
  cairo_pattern_add_color_stop_rgb(shade, 0.28, bright, bright, bright * 1.03);
  cairo_pattern_add_color_stop_rgb(shade, 0.6, dark * 2.0, dark * 2.0, dark * 2.1);
  cairo_pattern_add_color_stop_rgb(shade, 1.0, dark, dark, dark);
  cairo_set_source(cr, shade);
  // cairo_set_source keeps its own reference to the pattern, so it can be released before the
  // fill.
  cairo_pattern_destroy(shade);
}

// Upright cylinder shading: lit from the left.
void MicrophonePainter::Column(cairo_t* cr, double left, double right, double bright, double dark) {
  // Same banding as Cylinder, but across x from left to right, with blue slightly lowered.
  cairo_pattern_t* shade = cairo_pattern_create_linear(left, 0, right, 0);
  cairo_pattern_add_color_stop_rgb(shade, 0.0, dark * 1.5, dark * 1.5, dark * 1.45);
  cairo_pattern_add_color_stop_rgb(shade, 0.3, bright, bright, bright * 0.97);
  cairo_pattern_add_color_stop_rgb(shade, 0.7, dark * 2.0, dark * 2.0, dark * 1.95);
  cairo_pattern_add_color_stop_rgb(shade, 1.0, dark, dark, dark);
  cairo_set_source(cr, shade);
  cairo_pattern_destroy(shade);
}

Canvas MicrophonePainter::DynamicCardioid() {
  // Paints the barrel, then the tail, then the dome with its mesh. The ring at x 47 to 52 goes
  // last so it covers both the dome's edge at 50 and the start of the barrel.
  Canvas canvas(160, 48);
  cairo_t* cr = canvas.Context();
  const double cy = 23.0;
  auto silhouette = [&] {
    LeftDome(cr, 4, cy - 16, 46, 32);
    TaperedBody(cr, 50, 14, 146, 10, cy);
    cairo_rectangle(cr, 146, cy - 9, 10, 18);
  };
  WithShadow(cr, silhouette);

  TaperedBody(cr, 50, 14, 146, 10, cy);
  // The gradient spans the barrel's widest half-height of 14, so the narrower end at half-height
  // 10 shows only the middle bands.
  Cylinder(cr, cy - 14, cy + 14, 0.42, 0.035);
  cairo_fill_preserve(cr);
  Outline(cr, 0.7);

  cairo_rectangle(cr, 146, cy - 9, 10, 18);
  Cylinder(cr, cy - 9, cy + 9, 0.85, 0.16);
  cairo_fill_preserve(cr);
  Outline(cr, 0.6);

  LeftDome(cr, 4, cy - 16, 46, 32);
  Cylinder(cr, cy - 16, cy + 16, 0.92, 0.17);
  cairo_fill_preserve(cr);
  cairo_save(cr);
  cairo_clip_preserve(cr);
  // The mesh starts at x 0, left of the dome's bulge, and the clip trims it to the dome.
  Mesh(cr, 0, cy - 16, 50, 32, 2.2);
  cairo_restore(cr);
  Outline(cr, 0.7);

  cairo_rectangle(cr, 47, cy - 15, 5, 30);
  Cylinder(cr, cy - 15, cy + 15, 0.95, 0.2);
  cairo_fill_preserve(cr);
  Outline(cr, 0.6);
  return canvas;
}

Canvas MicrophonePainter::WideBodyDynamic() {
  // The tail is painted first, then the barrel and then the head. The head comes after the barrel
  // so it covers their 2-unit overlap at x 66 to 68.
  Canvas canvas(160, 48);
  cairo_t* cr = canvas.Context();
  const double cy = 23.0;
  auto silhouette = [&] {
    Paint::RoundedRect(cr, 4, cy - 20, 64, 40, 9);
    TaperedBody(cr, 66, 15, 128, 10, cy);
    cairo_rectangle(cr, 128, cy - 9, 28, 18);
  };
  WithShadow(cr, silhouette);

  cairo_rectangle(cr, 128, cy - 9, 28, 18);
  Cylinder(cr, cy - 9, cy + 9, 0.82, 0.15);
  cairo_fill_preserve(cr);
  Outline(cr, 0.6);
  // Cuts two dark grooves across the tail connector.
  for (double x : {138.0, 150.0}) {
    cairo_rectangle(cr, x, cy - 9, 1.2, 18);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.35);
    cairo_fill(cr);
  }

  TaperedBody(cr, 66, 15, 128, 10, cy);
  Cylinder(cr, cy - 15, cy + 15, 0.34, 0.04);
  cairo_fill_preserve(cr);
  Outline(cr, 0.7);

  Paint::RoundedRect(cr, 4, cy - 20, 64, 40, 9);
  Cylinder(cr, cy - 20, cy + 20, 0.36, 0.045);
  cairo_fill_preserve(cr);
  Outline(cr, 0.8);

  // The slotted front: dark slits between lighter bars.
  Paint::RoundedRect(cr, 8, cy - 16, 50, 32, 6);
  // Fills the inset near-black first, then paints bars 1.6 wide every 3 units at x 10.5, 13.5 and
  // so on up to 55.5, sixteen bars in all, leaving dark slits 1.4 wide between them.
  cairo_set_source_rgb(cr, 0.02, 0.02, 0.02);
  cairo_fill(cr);
  for (double x = 10.5; x < 56; x += 3.0) {
    cairo_rectangle(cr, x, cy - 14.5, 1.6, 29);
    Cylinder(cr, cy - 15, cy + 15, 0.55, 0.08);
    cairo_fill(cr);
  }
  // Adds a lit vertical bar between the slotted front, which ends at x 58, and the head's right
  // edge at 68.
  cairo_rectangle(cr, 60, cy - 19, 3, 38);
  Cylinder(cr, cy - 19, cy + 19, 0.8, 0.15);
  cairo_fill(cr);
  return canvas;
}

Canvas MicrophonePainter::LargeDiaphragmCondenser() {
  // Front view: the head runs from y 2 to 42 and the body tapers from 24 wide at y 42 to 20 wide
  // at y 76. The body is painted first so the head and collar sit over it.
  Canvas canvas(40, 80);
  cairo_t* cr = canvas.Context();
  auto body = [&] {
    cairo_move_to(cr, 8, 42);
    cairo_line_to(cr, 32, 42);
    cairo_line_to(cr, 30, 76);
    cairo_line_to(cr, 10, 76);
    cairo_close_path(cr);
  };
  auto head = [&] { HeadOutline(cr, 5, 2, 30, 40, 12); };
  WithShadow(cr, [&] {
    head();
    body();
  });

  body();
  Column(cr, 8, 32, 0.46, 0.05);
  cairo_fill_preserve(cr);
  Outline(cr, 0.7);

  head();
  Column(cr, 5, 35, 0.92, 0.2);
  cairo_fill_preserve(cr);
  cairo_save(cr);
  cairo_clip_preserve(cr);
  Mesh(cr, 5, 2, 30, 40, 1.8);
  // The capsule behind the mesh, and the ring that holds it.
  cairo_set_source_rgba(cr, 0, 0, 0, 0.22);
  Paint::Circle(cr, 20, 21, 10);
  cairo_fill(cr);
  cairo_rectangle(cr, 5, 20, 30, 2.5);
  Column(cr, 5, 35, 0.95, 0.25);
  cairo_fill(cr);
  cairo_restore(cr);
  // Outlines the head twice, first with a 2-wide grey rim on its own edge, then with a thin dark
  // line on a shape one unit larger on every side.
  cairo_set_line_width(cr, 2.0);
  cairo_set_source_rgba(cr, 0.55, 0.55, 0.57, 1.0);
  head();
  cairo_stroke(cr);
  cairo_set_line_width(cr, 0.8);
  cairo_set_source_rgba(cr, 0, 0, 0, 0.7);
  HeadOutline(cr, 4, 1, 32, 42, 13);
  cairo_stroke(cr);
  // The collar over the head-body join is painted last, so it covers both outlines there.
  cairo_rectangle(cr, 6, 40, 28, 4);
  Column(cr, 6, 34, 0.95, 0.2);
  cairo_fill(cr);
  return canvas;
}

Canvas MicrophonePainter::ShockMountedCondenser() {
  // Paints the cradle first: a thick ring with a shadow, thin dark edges at radius 29 ± 2.3, just
  // outside the 4.5-wide band, a stem, and the elastic cords. The microphone is painted over them
  // with its own shadow.
  Canvas canvas(70, 70);
  cairo_t* cr = canvas.Context();
  const double cx = 35.0;
  const double cy = 33.0;

  cairo_set_line_width(cr, 4.5);
  cairo_set_source_rgba(cr, 0, 0, 0, 0.35);
  Paint::Circle(cr, cx + 1.5, cy + 2.5, 29.0);
  cairo_stroke(cr);
  // The gradient runs across the ring's bounding box from top-left to bottom-right, so the ring is
  // lighter at its upper left.
  cairo_pattern_t* ring = cairo_pattern_create_linear(cx - 30, cy - 30, cx + 30, cy + 30);
  cairo_pattern_add_color_stop_rgb(ring, 0.0, 0.78, 0.78, 0.80);
  cairo_pattern_add_color_stop_rgb(ring, 0.5, 0.40, 0.40, 0.42);
  cairo_pattern_add_color_stop_rgb(ring, 1.0, 0.22, 0.22, 0.23);
  cairo_set_source(cr, ring);
  Paint::Circle(cr, cx, cy, 29.0);
  cairo_stroke(cr);
  cairo_pattern_destroy(ring);
  cairo_set_line_width(cr, 0.8);
  cairo_set_source_rgba(cr, 0, 0, 0, 0.6);
  Paint::Circle(cr, cx, cy, 31.3);
  cairo_stroke(cr);
  Paint::Circle(cr, cx, cy, 26.7);
  cairo_stroke(cr);
  // The stem runs from y 63 to 70, the bottom edge of the canvas.
  cairo_rectangle(cr, cx - 3, cy + 30, 6, 7);
  Column(cr, cx - 3, cx + 3, 0.6, 0.1);
  cairo_fill(cr);

  // Elastic suspension, crossing from the ring to the body.
  cairo_set_line_width(cr, 1.1);
  cairo_set_source_rgb(cr, 0.55, 0.12, 0.08);
  // Each side runs two cords from the ring band at radius 27.5 to the body's opposite edge at cx ∓
  // 9, so the four cords cross behind the body.
  for (double side : {-1.0, 1.0}) {
    cairo_move_to(cr, cx + side * 27.5, cy - 10);
    cairo_line_to(cr, cx - side * 9, cy + 14);
    cairo_move_to(cr, cx + side * 27.5, cy + 10);
    cairo_line_to(cr, cx - side * 9, cy - 2);
  }
  // Cords are stroked before the body, so the body covers their inner ends.
  cairo_stroke(cr);

  auto silhouette = [&] {
    HeadOutline(cr, cx - 10, 7, 20, 26, 10);
    cairo_rectangle(cr, cx - 9, 33, 18, 27);
  };
  WithShadow(cr, silhouette);
  cairo_rectangle(cr, cx - 9, 33, 18, 27);
  Column(cr, cx - 9, cx + 9, 0.82, 0.2);
  cairo_fill_preserve(cr);
  Outline(cr, 0.6);
  HeadOutline(cr, cx - 10, 7, 20, 26, 10);
  Column(cr, cx - 10, cx + 10, 0.92, 0.2);
  cairo_fill_preserve(cr);
  cairo_save(cr);
  cairo_clip_preserve(cr);
  Mesh(cr, cx - 10, 7, 20, 26, 1.9);
  cairo_restore(cr);
  Outline(cr, 0.7);
  // A band at y 31 to 34 covers the head-body join at 33.
  cairo_rectangle(cr, cx - 10, 31, 20, 3);
  Column(cr, cx - 10, cx + 10, 0.95, 0.25);
  cairo_fill(cr);
  return canvas;
}

}  // namespace artwork
