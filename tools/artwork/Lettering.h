#pragma once

#include <cairo.h>

#include <string>

#include "tools/artwork/Paint.h"

namespace artwork {

enum class Align { kLeft, kCentre, kRight };

struct TextStyle {
  const char* family;
  double size;
  bool bold;
  bool italic;
  Colour colour;
  // Engraved letters on metal: a pale edge just below each stroke.
  double engraveAlpha;
};

namespace styles {
constexpr TextStyle kPanelLabel{"Liberation Sans", 11.0, true, false, palette::kInk, 0.35};
constexpr TextStyle kCreamLabel{"Liberation Sans", 11.0, true, false, palette::kCream, 0.0};
}  // namespace styles

// Text through cairo's toy font interface.
class Lettering {
 public:
  // Draws text with its baseline at y, aligned on x.
  static void Draw(cairo_t* cr, const std::string& text, double x, double y, Align align,
                   const TextStyle& style);
  // Draws text centred both ways on (cx, cy), by its ink box.
  static void DrawCentred(cairo_t* cr, const std::string& text, double cx, double cy,
                          const TextStyle& style);
  static double Width(cairo_t* cr, const std::string& text, const TextStyle& style);

 private:
  static void SelectFont(cairo_t* cr, const TextStyle& style);
};

}  // namespace artwork
