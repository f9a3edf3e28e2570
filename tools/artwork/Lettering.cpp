/*
 * Sets cairo's toy font from a TextStyle, then measures or draws text with it. Each public method
 * selects the font again first, so callers never need to set up the context's font beforehand.
 * Horizontal alignment uses the text's advance width, while DrawCentred also uses the ink box to
 * find the baseline.
 */
#include "tools/artwork/Lettering.h"

namespace artwork {

void Lettering::SelectFont(cairo_t* cr, const TextStyle& style) {
  cairo_select_font_face(cr, style.family,
                         style.italic ? CAIRO_FONT_SLANT_ITALIC : CAIRO_FONT_SLANT_NORMAL,
                         style.bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
  cairo_set_font_size(cr, style.size);
}

double Lettering::Width(cairo_t* cr, const std::string& text, const TextStyle& style) {
  SelectFont(cr, style);
  cairo_text_extents_t extents;
  cairo_text_extents(cr, text.c_str(), &extents);
  return extents.x_advance;
}

void Lettering::Draw(cairo_t* cr, const std::string& text, double x, double y, Align align,
                     const TextStyle& style) {
  SelectFont(cr, style);
  cairo_text_extents_t extents;
  cairo_text_extents(cr, text.c_str(), &extents);
  double left = x;
  if (align == Align::kCentre) left = x - extents.x_advance / 2.0;
  if (align == Align::kRight) left = x - extents.x_advance;
  // The pale edge is drawn first and one unit lower, so the main text covers all of it except a
  // thin strip below each stroke. An alpha of zero skips this step.
  if (style.engraveAlpha > 0.0) {
    cairo_set_source_rgba(cr, 1.0, 0.97, 0.88, style.engraveAlpha);
    cairo_move_to(cr, left, y + 1.0);
    cairo_show_text(cr, text.c_str());
  }
  Paint::Source(cr, style.colour);
  cairo_move_to(cr, left, y);
  cairo_show_text(cr, text.c_str());
}

void Lettering::DrawCentred(cairo_t* cr, const std::string& text, double cx, double cy,
                            const TextStyle& style) {
  SelectFont(cr, style);
  cairo_text_extents_t extents;
  cairo_text_extents(cr, text.c_str(), &extents);
  // y_bearing is the offset from the baseline to the top of the ink, so the ink's centre is
  // baseline + y_bearing + height / 2; solving for cy gives this. For example, bearing -8, height
  // 8 and cy 20 give baseline 24.
  const double baseline = cy - (extents.y_bearing + extents.height / 2.0);
  Draw(cr, text, cx, baseline, Align::kCentre, style);
}

}  // namespace artwork
