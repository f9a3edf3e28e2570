/*
 * Small cairo helpers shared by the painters. They set sources from a Colour, build closed
 * sub-paths without filling them, do colour arithmetic, and paint a radial shadow that fills its
 * own circle. The path builders begin a new sub-path, so several can go into one path without
 * stray joining lines.
 */
#include "tools/artwork/Paint.h"

#include <cmath>

namespace artwork {

void Paint::Source(cairo_t* cr, Colour colour, double alpha) {
  cairo_set_source_rgba(cr, colour.red, colour.green, colour.blue, alpha);
}

void Paint::GradientStop(cairo_pattern_t* pattern, double offset, Colour colour, double alpha) {
  cairo_pattern_add_color_stop_rgba(pattern, offset, colour.red, colour.green, colour.blue, alpha);
}

void Paint::RoundedRect(cairo_t* cr, double x, double y, double width, double height,
                        double radius) {
  // Clamps the radius to half the shorter side. For example, a 10 by 6 box with radius 9 gets r 3,
  // which gives round ends instead of overlapping arcs.
  const double r = std::fmin(radius, std::fmin(width, height) / 2.0);
  cairo_new_sub_path(cr);
  cairo_arc(cr, x + width - r, y + r, r, -M_PI / 2.0, 0.0);
  cairo_arc(cr, x + width - r, y + height - r, r, 0.0, M_PI / 2.0);
  cairo_arc(cr, x + r, y + height - r, r, M_PI / 2.0, M_PI);
  // Arcs run clockwise from the top-right corner, and cairo joins each arc's start to the previous
  // end with a straight edge.
  cairo_arc(cr, x + r, y + r, r, M_PI, 1.5 * M_PI);
  cairo_close_path(cr);
}

void Paint::Circle(cairo_t* cr, double cx, double cy, double radius) {
  cairo_new_sub_path(cr);
  cairo_arc(cr, cx, cy, radius, 0.0, 2.0 * M_PI);
  cairo_close_path(cr);
}

// Interpolates each channel linearly: 0 gives a and 1 gives b, while values outside that range
// extrapolate.
Colour Paint::Mix(Colour a, Colour b, double amount) {
  return {a.red + (b.red - a.red) * amount, a.green + (b.green - a.green) * amount,
          a.blue + (b.blue - a.blue) * amount};
}

Colour Paint::Scale(Colour colour, double factor) {
  return {colour.red * factor, colour.green * factor, colour.blue * factor};
}

void Paint::SoftShadow(cairo_t* cr, double cx, double cy, double innerRadius, double outerRadius,
                       double alpha) {
  // Both circles share a centre. Alpha is full inside innerRadius, falls to 0.45 of it at 45% of
  // the way and reaches zero at outerRadius, which the filled circle matches.
  cairo_pattern_t* shade = cairo_pattern_create_radial(cx, cy, innerRadius, cx, cy, outerRadius);
  cairo_pattern_add_color_stop_rgba(shade, 0.0, 0, 0, 0, alpha);
  cairo_pattern_add_color_stop_rgba(shade, 0.45, 0, 0, 0, alpha * 0.45);
  cairo_pattern_add_color_stop_rgba(shade, 1.0, 0, 0, 0, 0.0);
  cairo_set_source(cr, shade);
  Circle(cr, cx, cy, outerRadius);
  cairo_fill(cr);
  cairo_pattern_destroy(shade);
}

}  // namespace artwork
