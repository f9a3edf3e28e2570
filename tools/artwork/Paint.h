#pragma once

#include <cairo.h>

namespace artwork {

struct Colour {
  double red;
  double green;
  double blue;
};

// The faceplate's palette, shared by every picture so that knobs, switches
// and panel agree on their metals and inks.
namespace palette {
constexpr Colour kTolex{0.095, 0.090, 0.085};
constexpr Colour kGold{0.80, 0.66, 0.38};
constexpr Colour kPaleGold{0.96, 0.86, 0.58};
constexpr Colour kDarkGold{0.45, 0.33, 0.13};
constexpr Colour kCream{0.93, 0.89, 0.78};
constexpr Colour kInk{0.11, 0.085, 0.05};
constexpr Colour kWindow{0.035, 0.032, 0.03};
constexpr Colour kScreen{0.030, 0.060, 0.055};
constexpr Colour kScreenLine{0.45, 0.85, 0.72};
}  // namespace palette

// Thin conveniences over cairo's path and source calls.
class Paint {
 public:
  static void Source(cairo_t* cr, Colour colour, double alpha = 1.0);
  static void GradientStop(cairo_pattern_t* pattern, double offset, Colour colour,
                           double alpha = 1.0);
  static void RoundedRect(cairo_t* cr, double x, double y, double width, double height,
                          double radius);
  static void Circle(cairo_t* cr, double cx, double cy, double radius);
  static Colour Mix(Colour a, Colour b, double amount);
  static Colour Scale(Colour colour, double factor);

  // A soft round shadow: cairo has no blur, a radial fade stands in for it.
  static void SoftShadow(cairo_t* cr, double cx, double cy, double innerRadius, double outerRadius,
                         double alpha);
};

}  // namespace artwork
