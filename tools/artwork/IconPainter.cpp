#include "tools/artwork/IconPainter.h"

#include <cmath>

#include "tools/artwork/Paint.h"

namespace artwork {
namespace {

// The face's parts as fractions of the icon's size.
constexpr double kMargin = 1.0 / 16.0;
constexpr double kCornerRadius = 0.16;
constexpr double kStripTop = 0.16;
constexpr double kStripBottom = 0.36;
constexpr double kGrilleTop = 0.42;
constexpr double kGrilleBottom = 0.86;
constexpr double kBandInset = 0.15;

// Below these sizes a detail no longer reads and is left out.
constexpr double kWeaveFromSize = 64.0;
constexpr double kFourKnobsFromSize = 48.0;

// How hard the wave is driven into its clipping.
constexpr double kDrive = 3.0;
// The smallest icons have room for one cycle of it.
constexpr double kTwoCyclesFromSize = 32.0;

// Whole pixels for edges that must stay sharp at the small sizes.
double Snap(double value) { return std::round(value); }

struct Band {
  double left;
  double top;
  double width;
  double height;
};

// A band across the face, inside the piping, from top to bottom (fractions
// of the size), on whole pixels.
Band BandOf(double s, double top, double bottom) {
  const double left = Snap(s * kBandInset);
  const double snappedTop = Snap(s * top);
  return Band{left, snappedTop, s - 2.0 * left, Snap(s * bottom) - snappedTop};
}

}  // namespace

Canvas IconPainter::Draw(int size) {
  Canvas canvas(size, size);
  cairo_t* cr = canvas.Context();
  const double s = size;
  DrawCabinet(cr, s);
  DrawControlStrip(cr, s);
  DrawGrille(cr, s);
  DrawWave(cr, s);
  return canvas;
}

void IconPainter::DrawCabinet(cairo_t* cr, double s) {
  const double inset = Snap(s * kMargin);
  const double side = s - 2.0 * inset;
  cairo_pattern_t* vinyl = cairo_pattern_create_linear(0.0, inset, 0.0, inset + side);
  Paint::GradientStop(vinyl, 0.0, Paint::Scale(palette::kTolex, 1.9));
  Paint::GradientStop(vinyl, 1.0, Paint::Scale(palette::kTolex, 0.7));
  cairo_set_source(cr, vinyl);
  Paint::RoundedRect(cr, inset, inset, side, side, s * kCornerRadius);
  cairo_fill(cr);
  cairo_pattern_destroy(vinyl);

  // Gold piping around the face.
  const double piping = std::fmax(1.0, s / 28.0);
  cairo_set_line_width(cr, piping);
  Paint::Source(cr, palette::kGold);
  Paint::RoundedRect(cr, inset + piping / 2.0, inset + piping / 2.0, side - piping, side - piping,
                     s * kCornerRadius - piping / 2.0);
  cairo_stroke(cr);
}

void IconPainter::DrawControlStrip(cairo_t* cr, double s) {
  const auto [left, top, width, height] = BandOf(s, kStripTop, kStripBottom);
  cairo_pattern_t* plate = cairo_pattern_create_linear(0.0, top, 0.0, top + height);
  Paint::GradientStop(plate, 0.0, palette::kPaleGold);
  Paint::GradientStop(plate, 1.0, palette::kGold);
  cairo_set_source(cr, plate);
  Paint::RoundedRect(cr, left, top, width, height, std::fmax(1.0, s / 64.0));
  cairo_fill(cr);
  cairo_pattern_destroy(plate);

  const int knobs = s >= kFourKnobsFromSize ? 4 : 2;
  const double radius = height * 0.32;
  const double cy = top + height / 2.0;
  for (int k = 0; k < knobs; ++k) {
    const double cx = left + width * (k + 0.5) / knobs;
    Paint::Source(cr, palette::kInk);
    Paint::Circle(cr, cx, cy, radius);
    cairo_fill(cr);
    if (s < kWeaveFromSize) continue;
    // A pointer at a different setting on each knob.
    const double angle = -0.6 * M_PI + 0.4 * M_PI * k;
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_width(cr, radius * 0.28);
    Paint::Source(cr, palette::kCream);
    cairo_move_to(cr, cx, cy);
    cairo_line_to(cr, cx + radius * 0.75 * std::sin(angle), cy - radius * 0.75 * std::cos(angle));
    cairo_stroke(cr);
  }
}

void IconPainter::DrawGrille(cairo_t* cr, double s) {
  const auto [left, top, width, height] = BandOf(s, kGrilleTop, kGrilleBottom);
  Paint::Source(cr, {0.16, 0.12, 0.09});
  cairo_rectangle(cr, left, top, width, height);
  cairo_fill(cr);
  if (s < kWeaveFromSize) return;
  // The cloth's weave: pale threads both ways, a few pixels apart.
  const double pitch = s / 32.0;
  cairo_set_line_width(cr, pitch * 0.35);
  Paint::Source(cr, palette::kCream, 0.18);
  for (double x = left + pitch / 2.0; x < left + width; x += pitch) {
    cairo_move_to(cr, x, top);
    cairo_line_to(cr, x, top + height);
  }
  for (double y = top + pitch / 2.0; y < top + height; y += pitch) {
    cairo_move_to(cr, left, y);
    cairo_line_to(cr, left + width, y);
  }
  cairo_stroke(cr);
}

void IconPainter::DrawWave(cairo_t* cr, double s) {
  const Band grille = BandOf(s, kGrilleTop, kGrilleBottom);
  const double left = grille.left;
  const double width = grille.width;
  const double middle = s * (kGrilleTop + kGrilleBottom) / 2.0;
  const double amplitude = s * (kGrilleBottom - kGrilleTop) * 0.32;
  // A sine driven into a soft clip: the amplifier at work.
  const double cycles = s >= kTwoCyclesFromSize ? 2.0 : 1.0;
  constexpr int kSteps = 200;
  for (int i = 0; i <= kSteps; ++i) {
    const double t = static_cast<double>(i) / kSteps;
    const double y = std::tanh(kDrive * std::sin(2.0 * M_PI * cycles * t)) / std::tanh(kDrive);
    if (i == 0) {
      cairo_move_to(cr, left + width * t, middle - amplitude * y);
    } else {
      cairo_line_to(cr, left + width * t, middle - amplitude * y);
    }
  }
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_set_line_width(cr, std::fmax(1.5, s / 16.0));
  Paint::Source(cr, palette::kScreenLine);
  cairo_stroke(cr);
}

}  // namespace artwork
