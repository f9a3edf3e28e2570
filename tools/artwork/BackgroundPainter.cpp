/*
 * Paints the editor's fixed background into one canvas of the layout's size, layer by layer with a
 * single cairo context: a shaded covering, the top strip with the preset box and input/output
 * scales, a gold control panel with the brand plate, knob scales, caption windows and labels, a
 * cloth cabinet section with a faint speaker and the maker's badge, the scope screen with its
 * grid, gold side plates and the version plate. Draw fixes the order, and it matters because every
 * layer paints over the ones before it. Positions come from the shared layout rectangles, and knob
 * scales take their angles from KnobPainter, so marks match anything placed from the same values.
 */
#include "tools/artwork/BackgroundPainter.h"

#include <cmath>
#include <cstdint>
#include <utility>

#include "tools/artwork/KnobPainter.h"
#include "tools/artwork/Lettering.h"
#include "tools/artwork/Materials.h"
#include "tools/artwork/Paint.h"

namespace artwork {
namespace {

// Vertical bands in pixels: the control panel is 236 tall, the cabinet starts 10 below it and is
// 309 tall, and both are inset kEdge from each side.
constexpr double kPanelTop = 46.0;
constexpr double kPanelBottom = 282.0;
constexpr double kCabinetTop = 292.0;
constexpr double kCabinetBottom = 601.0;
constexpr double kEdge = 8.0;

constexpr Rect kLeftPlate{18, 352, 138, 550};
constexpr Rect kRightPlate{603, 350, 714, 570};

constexpr TextStyle kBrandStyle{"Liberation Serif", 46.0, true, true, palette::kPaleGold, 0.0};
constexpr TextStyle kMakerStyle{"Liberation Serif", 30.0, true, true, palette::kPaleGold, 0.0};

}  // namespace

// Later steps cover earlier ones, so reordering changes the picture; the brand plate must follow
// the panel it sits on, and the scope must follow the cabinet cloth under it.
Canvas BackgroundPainter::Draw() {
  BackgroundPainter painter;
  painter.DrawCovering();
  painter.DrawTopStrip();
  painter.DrawControlPanel();
  painter.DrawBrand();
  painter.DrawAmpControls();
  painter.DrawCabinetSection();
  painter.DrawScope();
  painter.DrawSidePanels();
  painter.DrawVersionPlate();
  return std::move(painter.mCanvas);
}

BackgroundPainter::BackgroundPainter()
    : mCanvas(layout::kWidth, layout::kHeight), mCr(mCanvas.Context()) {}

void BackgroundPainter::DrawCovering() {
  // Fills the whole canvas with the covering texture placed at the origin.
  const Canvas tolex = Materials::Tolex(layout::kWidth, layout::kHeight, 11);
  Materials::UseAsSource(mCr, tolex, 0, 0);
  cairo_paint(mCr);
  // Light from above: the covering darkens toward the bottom and the sides.
  cairo_pattern_t* shade = cairo_pattern_create_radial(
      layout::kWidth / 2.0, 0, 100, layout::kWidth / 2.0, 100, layout::kWidth * 0.85);
  // The radial runs from a 100-pixel circle at the top edge's centre to one of radius 0.85 canvas
  // widths centred 100 lower, going from a 5% white wash to 35% black.
  cairo_pattern_add_color_stop_rgba(shade, 0.0, 1, 1, 1, 0.05);
  cairo_pattern_add_color_stop_rgba(shade, 1.0, 0, 0, 0, 0.35);
  cairo_set_source(mCr, shade);
  cairo_paint(mCr);
  cairo_pattern_destroy(shade);
}

void BackgroundPainter::DrawTopStrip() {
  cairo_t* cr = mCr;
  const Rect& menu = layout::kPresetMenu;
  Lettering::Draw(cr, "Preset", menu.left - 8, menu.CentreY() + 4, Align::kRight,
                  styles::kCreamLabel);
  // The 60% black shadow is one pixel wider and two taller than the face drawn over it, so only
  // its right and bottom rims show.
  cairo_set_source_rgba(cr, 0, 0, 0, 0.6);
  Paint::RoundedRect(cr, menu.left - 4, menu.top - 3, menu.Width() + 9, menu.Height() + 8, 4);
  cairo_fill(cr);
  cairo_pattern_t* face = cairo_pattern_create_linear(0, menu.top - 3, 0, menu.bottom + 3);
  Paint::GradientStop(face, 0.0, {0.97, 0.95, 0.90});
  Paint::GradientStop(face, 1.0, {0.84, 0.81, 0.74});
  cairo_set_source(cr, face);
  Paint::RoundedRect(cr, menu.left - 4, menu.top - 3, menu.Width() + 8, menu.Height() + 6, 3.5);
  cairo_fill(cr);
  cairo_pattern_destroy(face);
  // A small drop-down mark at the right end, clear of the centred preset name.
  cairo_move_to(cr, menu.right - 13, menu.top + 6);
  cairo_line_to(cr, menu.right - 5, menu.top + 6);
  cairo_line_to(cr, menu.right - 9, menu.top + 11);
  // A downward triangle 8 wide and 5 tall, its point 9 left of the box's right edge.
  cairo_close_path(cr);
  cairo_set_source_rgb(cr, 0.38, 0.37, 0.35);
  cairo_fill(cr);

  for (const Rect* knob : {&layout::kInputKnob, &layout::kOutputKnob}) {
    // Input and output get a smaller scale than the amp knobs, ticks from radius 16.5 to 18.5 in
    // cream at 55%.
    KnobScale(*knob, 16.5, 18.5, palette::kCream, 0.55);
  }
  // Labels are right-aligned 5 left of each knob, their baseline 4 below its centre so the text
  // sits level with it.
  Lettering::Draw(cr, "Input", layout::kInputKnob.left - 5, layout::kInputKnob.CentreY() + 4,
                  Align::kRight, styles::kCreamLabel);
  Lettering::Draw(cr, "Output", layout::kOutputKnob.left - 5, layout::kOutputKnob.CentreY() + 4,
                  Align::kRight, styles::kCreamLabel);
}

// Builds a raised brushed-gold plate in layers: an offset dark shadow, the metal texture filled
// into a rounded rectangle, a diagonal sheen over the same path, and a one-pixel bevel.
void BackgroundPainter::GoldPlate(double x, double y, double width, double height, double radius) {
  cairo_t* cr = mCr;
  cairo_set_source_rgba(cr, 0, 0, 0, 0.55);
  // The shadow reaches 2 beyond each side, 1 above and 4 below, so the plate looks lit from above.
  Paint::RoundedRect(cr, x - 2, y - 1, width + 4, height + 5, radius + 2);
  cairo_fill(cr);
  // The texture is 2 larger than the plate so the fill never runs past it; its last argument comes
  // from the position as x * 977 + y, e.g. 17938 for the left side plate at (18, 352), so plates
  // at different positions get different values.
  const Canvas metal =
      Materials::BrushedMetal(static_cast<int>(width) + 2, static_cast<int>(height) + 2,
                              palette::kGold, static_cast<std::uint64_t>(x * 977 + y));
  Materials::UseAsSource(cr, metal, x, y);
  Paint::RoundedRect(cr, x, y, width, height, radius);
  // Keeps the path so the sheen fills exactly the same rounded shape.
  cairo_fill_preserve(cr);
  cairo_pattern_t* sheen = cairo_pattern_create_linear(x, y, x + width * 0.3, y + height);
  cairo_pattern_add_color_stop_rgba(sheen, 0.0, 1, 1, 1, 0.16);
  cairo_pattern_add_color_stop_rgba(sheen, 0.5, 1, 1, 1, 0.0);
  cairo_pattern_add_color_stop_rgba(sheen, 1.0, 0, 0, 0, 0.16);
  cairo_set_source(cr, sheen);
  cairo_fill(cr);
  cairo_pattern_destroy(sheen);
  // Bevelled edge: bright along the top, dark along the bottom.
  cairo_set_line_width(cr, 1.0);
  cairo_pattern_t* bevel = cairo_pattern_create_linear(0, y, 0, y + height);
  cairo_pattern_add_color_stop_rgba(bevel, 0.0, 1, 0.97, 0.85, 0.8);
  cairo_pattern_add_color_stop_rgba(bevel, 1.0, 0.2, 0.12, 0.02, 0.9);
  cairo_set_source(cr, bevel);
  // Inset half a pixel so the one-pixel stroke covers whole pixels and stays inside the plate.
  Paint::RoundedRect(cr, x + 0.5, y + 0.5, width - 1, height - 1, radius);
  cairo_stroke(cr);
  cairo_pattern_destroy(bevel);
}

// A domed head of radius 4 lit from the upper left, with a slot 6.4 long through the centre at
// angle turn in radians.
void BackgroundPainter::Screw(double cx, double cy, double turn) {
  cairo_t* cr = mCr;
  Paint::SoftShadow(cr, cx + 0.6, cy + 1.0, 3.0, 5.2, 0.5);
  cairo_pattern_t* head = cairo_pattern_create_radial(cx - 1.5, cy - 1.5, 0.5, cx, cy, 4.5);
  Paint::GradientStop(head, 0.0, {0.98, 0.96, 0.9});
  Paint::GradientStop(head, 1.0, {0.42, 0.40, 0.36});
  cairo_set_source(cr, head);
  Paint::Circle(cr, cx, cy, 4.0);
  cairo_fill(cr);
  cairo_pattern_destroy(head);
  cairo_set_line_width(cr, 1.1);
  cairo_set_source_rgba(cr, 0.1, 0.1, 0.1, 0.8);
  cairo_move_to(cr, cx - 3.2 * std::cos(turn), cy - 3.2 * std::sin(turn));
  cairo_line_to(cr, cx + 3.2 * std::cos(turn), cy + 3.2 * std::sin(turn));
  cairo_stroke(cr);
}

void BackgroundPainter::DrawControlPanel() {
  const double width = layout::kWidth - 2 * kEdge;
  // Spans the canvas less kEdge on each side, from kPanelTop to kPanelBottom, with corner radius
  // 6.
  GoldPlate(kEdge, kPanelTop, width, kPanelBottom - kPanelTop, 6);
  cairo_t* cr = mCr;
  // An engraved frame line just inside the edge.
  cairo_set_line_width(cr, 1.0);
  // A dark line and a light one a pixel lower and to the right together read as an engraved
  // groove.
  cairo_set_source_rgba(cr, 0.18, 0.12, 0.04, 0.55);
  Paint::RoundedRect(cr, kEdge + 6.5, kPanelTop + 6.5, width - 13, kPanelBottom - kPanelTop - 13,
                     3);
  cairo_stroke(cr);
  cairo_set_source_rgba(cr, 1, 0.96, 0.85, 0.35);
  Paint::RoundedRect(cr, kEdge + 7.5, kPanelTop + 7.5, width - 13, kPanelBottom - kPanelTop - 13,
                     3);
  cairo_stroke(cr);
  // One screw 16 in from each corner, each slot at a different angle.
  Screw(kEdge + 16, kPanelTop + 16, 0.4);
  Screw(layout::kWidth - kEdge - 16, kPanelTop + 16, 1.1);
  Screw(kEdge + 16, kPanelBottom - 16, 2.0);
  Screw(layout::kWidth - kEdge - 16, kPanelBottom - 16, 0.9);
}

void BackgroundPainter::DrawBrand() {
  cairo_t* cr = mCr;
  const double cx = layout::kWidth / 2.0;
  const double plateW = 290;
  const double plateH = 70;
  const double plateY = 66;
  // A 290 by 70 enamel plate centred across the canvas at y 66, its shadow 1 right and 2 down,
  // with a gold rule inset 4 and the brand name centred on it.
  cairo_set_source_rgba(cr, 0, 0, 0, 0.45);
  Paint::RoundedRect(cr, cx - plateW / 2 + 1, plateY + 2, plateW, plateH, 8);
  cairo_fill(cr);
  cairo_pattern_t* enamel = cairo_pattern_create_linear(0, plateY, 0, plateY + plateH);
  Paint::GradientStop(enamel, 0.0, {0.16, 0.15, 0.14});
  Paint::GradientStop(enamel, 1.0, {0.04, 0.04, 0.04});
  cairo_set_source(cr, enamel);
  Paint::RoundedRect(cr, cx - plateW / 2, plateY, plateW, plateH, 8);
  cairo_fill(cr);
  cairo_pattern_destroy(enamel);
  cairo_set_line_width(cr, 1.5);
  Paint::Source(cr, palette::kGold, 0.9);
  Paint::RoundedRect(cr, cx - plateW / 2 + 4, plateY + 4, plateW - 8, plateH - 8, 5);
  cairo_stroke(cr);
  Lettering::DrawCentred(cr, "Axebench", cx, plateY + plateH / 2.0 + 1, kBrandStyle);
}

// Sinks a display window into the plate: the caption rect is padded 3 at each side and 2 at top
// and bottom, then a pale highlight whose lower 1.5 pixels stay visible, a dark rim, the window
// colour and a 4-pixel shadow from the top edge are laid in turn, so the window looks recessed.
void BackgroundPainter::CaptionWindow(const Rect& caption) {
  cairo_t* cr = mCr;
  const double x = caption.left - 3;
  const double y = caption.top - 2;
  const double w = caption.Width() + 6;
  const double h = caption.Height() + 4;
  cairo_set_source_rgba(cr, 1, 0.97, 0.88, 0.45);
  Paint::RoundedRect(cr, x - 1, y - 1, w + 2, h + 2.5, 3.5);
  cairo_fill(cr);
  cairo_set_source_rgba(cr, 0.1, 0.06, 0.0, 0.8);
  Paint::RoundedRect(cr, x - 1, y - 1, w + 2, h + 1, 3.5);
  cairo_fill(cr);
  Paint::Source(cr, palette::kWindow);
  Paint::RoundedRect(cr, x, y, w, h, 2.5);
  cairo_fill(cr);
  cairo_pattern_t* inner = cairo_pattern_create_linear(0, y, 0, y + 4);
  cairo_pattern_add_color_stop_rgba(inner, 0.0, 0, 0, 0, 0.7);
  cairo_pattern_add_color_stop_rgba(inner, 1.0, 0, 0, 0, 0.0);
  cairo_set_source(cr, inner);
  Paint::RoundedRect(cr, x, y, w, h, 2.5);
  cairo_fill(cr);
  cairo_pattern_destroy(inner);
}

void BackgroundPainter::CaptionLabelAbove(const Rect& caption, const std::string& name) {
  // Centred over the caption, 6 above its top and so clear of the window's 2-pixel padding.
  Lettering::Draw(mCr, name, caption.CentreX(), caption.top - 6, Align::kCentre,
                  styles::kPanelLabel);
}

void BackgroundPainter::LabelBelow(const Rect& control, const std::string& name, double gap) {
  Lettering::Draw(mCr, name, control.CentreX(), control.bottom + gap, Align::kCentre,
                  styles::kPanelLabel);
}

// Draws eleven ticks around the knob centre at the pointer angles of frames spread evenly over the
// knob strip, so a tick falls where the pointer sits at that setting. Steps 0, 5 and 10 are major,
// running the full inner-to-outer length at width 1.8; the rest reach 60% of the way at width 1.1.
void BackgroundPainter::KnobScale(const Rect& knob, double inner, double outer, Colour colour,
                                  double alpha) {
  cairo_t* cr = mCr;
  const double cx = knob.CentreX();
  const double cy = knob.CentreY();
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
  for (int step = 0; step <= 10; ++step) {
    // Integer division picks the frame; with 101 frames step 3 gives frame 30, and with 64 frames
    // 189 / 10 truncates to 18.
    const double angle = KnobPainter::PointerAngle(step * (KnobPainter::kFrames - 1) / 10);
    const bool major = step % 5 == 0;
    const double end = major ? outer : inner + (outer - inner) * 0.6;
    cairo_set_line_width(cr, major ? 1.8 : 1.1);
    Paint::Source(cr, colour, alpha);
    // Angle 0 points straight up and turns clockwise, since x adds sin and y subtracts cos in
    // screen coordinates.
    cairo_move_to(cr, cx + inner * std::sin(angle), cy - inner * std::cos(angle));
    cairo_line_to(cr, cx + end * std::sin(angle), cy - end * std::cos(angle));
    cairo_stroke(cr);
  }
}

void BackgroundPainter::DrawAmpControls() {
  using namespace layout;
  const struct {
    const Rect& rect;
    const char* name;
  } knobs[] = {{kGainKnob, "Gain"}, {kLowKnob, "Low"},           {kMidKnob, "Mid"},
               {kHighKnob, "High"}, {kPresenceKnob, "Presence"}, {kMasterKnob, "Master"}};
  for (const auto& knob : knobs) {
    // Amp knobs take the larger scale, radius 31 to 35, in ink at 85%, with names 15 below each
    // knob.
    KnobScale(knob.rect, 31.0, 35.0, palette::kInk, 0.85);
    LabelBelow(knob.rect, knob.name, 15);
  }
  const struct {
    const Rect& rect;
    const char* name;
  } captions[] = {{kInputFilterCaption, "Input Filter"},
                  {kPreAmpCaption, "Pre Amp"},
                  {kHighGainCaption, "High Gain"},
                  {kToneStackCaption, "Tone Stack"},
                  {kPowerAmpCaption, "Power Amp"}};
  for (const auto& caption : captions) {
    CaptionWindow(caption.rect);
    CaptionLabelAbove(caption.rect, caption.name);
  }
  LabelBelow(kHighQualitySwitch, "HQ", 12);
  LabelBelow(kAmpSwitch, "Amp", 12);
  // The High Gain switch label sits 24 below, lower than the other switches' 12.
  LabelBelow(kHighGainSwitch, "High Gain", 24);
}

void BackgroundPainter::DrawCabinetSection() {
  cairo_t* cr = mCr;
  const double width = layout::kWidth - 2 * kEdge;
  const double height = kCabinetBottom - kCabinetTop;
  cairo_set_source_rgba(cr, 0, 0, 0, 0.6);
  // The shadow is drawn first, one pixel beyond the cloth all round and 2 below it.
  Paint::RoundedRect(cr, kEdge - 1, kCabinetTop - 1, width + 2, height + 3, 7);
  cairo_fill(cr);
  const Canvas cloth =
      Materials::GrilleCloth(static_cast<int>(width), static_cast<int>(height), 23);
  Materials::UseAsSource(cr, cloth, kEdge, kCabinetTop);
  Paint::RoundedRect(cr, kEdge, kCabinetTop, width, height, 6);
  cairo_fill(cr);
  // The speaker sits at x 200 on the scope's centre line, radius 54, over the cloth.
  DrawSpeakerBehindCloth(200, layout::kScopeCentreY, 54);
  // cairo_fill cleared the earlier path, so the rounded cloth shape is built again for the edge
  // shade to fill.
  Paint::RoundedRect(cr, kEdge, kCabinetTop, width, height, 6);
  // The cloth sags into shadow at its edges.
  cairo_pattern_t* shade =
      cairo_pattern_create_radial(layout::kWidth / 2.0, 440, 120, layout::kWidth / 2.0, 440, 420);
  cairo_pattern_add_color_stop_rgba(shade, 0.0, 0, 0, 0, 0.0);
  cairo_pattern_add_color_stop_rgba(shade, 1.0, 0, 0, 0, 0.45);
  cairo_set_source(cr, shade);
  // Clear within 120 of the point (centre, 440) and reaching 45% black at 420, applied only inside
  // the cloth shape.
  cairo_fill(cr);
  cairo_pattern_destroy(shade);
  // Piping cord around the cloth.
  cairo_set_line_width(cr, 3.0);
  Paint::Source(cr, palette::kCream, 0.85);
  Paint::RoundedRect(cr, kEdge + 1.5, kCabinetTop + 1.5, width - 3, height - 3, 5);
  cairo_stroke(cr);
  cairo_set_line_width(cr, 1.0);
  cairo_set_source_rgba(cr, 0, 0, 0, 0.45);
  Paint::RoundedRect(cr, kEdge + 3.5, kCabinetTop + 3.5, width - 7, height - 7, 4);
  cairo_stroke(cr);

  // The maker's badge on the cloth, above the display.
  const double cx = layout::kScope.CentreX();
  const double baseline = layout::kScope.top - 22.0;
  // The badge is drawn three times: a black copy 1.5 right and 2.5 down, a dark-gold rim 0.8 down
  // and right, then the pale-gold face on top.
  TextStyle shadow = kMakerStyle;
  shadow.colour = {0, 0, 0};
  cairo_save(cr);
  // save and restore keep this shift from moving later drawing.
  cairo_translate(cr, 1.5, 2.5);
  Lettering::Draw(cr, "Brivox", cx, baseline, Align::kCentre, shadow);
  cairo_restore(cr);
  TextStyle rim = kMakerStyle;
  rim.colour = palette::kDarkGold;
  Lettering::Draw(cr, "Brivox", cx + 0.8, baseline + 0.8, Align::kCentre, rim);
  Lettering::Draw(cr, "Brivox", cx, baseline, Align::kCentre, kMakerStyle);
}

// The loudspeaker shows faintly through the cloth, right where the
// microphone stands at its closest.
void BackgroundPainter::DrawSpeakerBehindCloth(double cx, double cy, double radius) {
  cairo_t* cr = mCr;
  // The cone darkens from 15% at a quarter radius to 45% at 0.8, lightens to 25% at 0.86 and
  // darkens to 50% at 0.95, making a ring, then fades to nothing at the rim so it blends into the
  // cloth.
  cairo_pattern_t* cone = cairo_pattern_create_radial(cx, cy, radius * 0.25, cx, cy, radius);
  cairo_pattern_add_color_stop_rgba(cone, 0.0, 0, 0, 0, 0.15);
  cairo_pattern_add_color_stop_rgba(cone, 0.8, 0, 0, 0, 0.45);
  cairo_pattern_add_color_stop_rgba(cone, 0.86, 0, 0, 0, 0.25);
  cairo_pattern_add_color_stop_rgba(cone, 0.95, 0, 0, 0, 0.5);
  cairo_pattern_add_color_stop_rgba(cone, 1.0, 0, 0, 0, 0.0);
  cairo_set_source(cr, cone);
  Paint::Circle(cr, cx, cy, radius);
  cairo_fill(cr);
  cairo_pattern_destroy(cone);
  // The centre cap fills the inner quarter radius with a faint highlight centred 4 up and left and
  // a darker edge.
  cairo_pattern_t* cap = cairo_pattern_create_radial(cx - 4, cy - 4, 1, cx, cy, radius * 0.25);
  cairo_pattern_add_color_stop_rgba(cap, 0.0, 1, 1, 1, 0.10);
  cairo_pattern_add_color_stop_rgba(cap, 0.9, 1, 1, 1, 0.02);
  cairo_pattern_add_color_stop_rgba(cap, 1.0, 0, 0, 0, 0.3);
  cairo_set_source(cr, cap);
  Paint::Circle(cr, cx, cy, radius * 0.25);
  cairo_fill(cr);
  cairo_pattern_destroy(cap);
}

void BackgroundPainter::DrawScope() {
  cairo_t* cr = mCr;
  const Rect& s = layout::kScope;
  // Bezel.
  cairo_set_source_rgba(cr, 0, 0, 0, 0.6);
  // The bezel's shadow reaches one pixel further right and down than the bezel drawn over it.
  Paint::RoundedRect(cr, s.left - 6, s.top - 5, s.Width() + 13, s.Height() + 13, 6);
  cairo_fill(cr);
  cairo_pattern_t* bezel = cairo_pattern_create_linear(0, s.top - 6, 0, s.bottom + 6);
  Paint::GradientStop(bezel, 0.0, {0.32, 0.31, 0.30});
  Paint::GradientStop(bezel, 0.5, {0.12, 0.12, 0.12});
  Paint::GradientStop(bezel, 1.0, {0.22, 0.21, 0.20});
  cairo_set_source(cr, bezel);
  Paint::RoundedRect(cr, s.left - 6, s.top - 6, s.Width() + 12, s.Height() + 12, 6);
  cairo_fill(cr);
  cairo_pattern_destroy(bezel);

  // The glow centres on the scope's centre line: the screen colour scaled by 1.5 within 20 pixels,
  // falling to 0.55 at 0.7 of the width.
  cairo_pattern_t* screen = cairo_pattern_create_radial(
      s.CentreX(), layout::kScopeCentreY, 20, s.CentreX(), layout::kScopeCentreY, s.Width() * 0.7);
  Paint::GradientStop(screen, 0.0, Paint::Scale(palette::kScreen, 1.5));
  Paint::GradientStop(screen, 1.0, Paint::Scale(palette::kScreen, 0.55));
  cairo_set_source(cr, screen);
  cairo_rectangle(cr, s.left, s.top, s.Width(), s.Height());
  cairo_fill(cr);
  cairo_pattern_destroy(screen);

  cairo_set_line_width(cr, 1.0);
  Paint::Source(cr, palette::kScreenLine, 0.10);
  // Seven lines split the width into eighths; the extra half pixel puts each one-pixel line on a
  // single pixel column.
  for (int k = 1; k < 8; ++k) {
    const double x = s.left + k * s.Width() / 8 + 0.5;
    cairo_move_to(cr, x, s.top);
    cairo_line_to(cr, x, s.bottom);
  }
  const double half = s.Height() / 2.0;
  for (int k = 1; k < 4; ++k) {
    for (int sign : {-1, 1}) {
      const double y = std::floor(layout::kScopeCentreY + sign * k * half / 4.0) + 0.5;
      cairo_move_to(cr, s.left, y);
      cairo_line_to(cr, s.right, y);
    }
  }
  cairo_stroke(cr);
  // Centre line with small division marks.
  const double centre = layout::kScopeCentreY + 0.5;
  Paint::Source(cr, palette::kScreenLine, 0.38);
  cairo_move_to(cr, s.left, centre);
  cairo_line_to(cr, s.right, centre);
  // A tick every 8 pixels from 8 past the left edge, 2 above and 3 below the centre line, stroked
  // with it at 38%.
  for (int x = s.left + 8; x < s.right; x += 8) {
    cairo_move_to(cr, x + 0.5, centre - 2);
    cairo_line_to(cr, x + 0.5, centre + 3);
  }
  cairo_stroke(cr);
  // Inner shadow along the top and left of the glass.
  cairo_pattern_t* inner = cairo_pattern_create_linear(0, s.top, 0, s.top + 8);
  cairo_pattern_add_color_stop_rgba(inner, 0.0, 0, 0, 0, 0.6);
  cairo_pattern_add_color_stop_rgba(inner, 1.0, 0, 0, 0, 0.0);
  cairo_set_source(cr, inner);
  cairo_rectangle(cr, s.left, s.top, s.Width(), 8);
  cairo_fill(cr);
  cairo_pattern_destroy(inner);
}

void BackgroundPainter::DrawSidePanels() {
  using namespace layout;
  for (const Rect* plate : {&kLeftPlate, &kRightPlate}) {
    // Both side plates use the same gold plate as the panel, with corner radius 5.
    GoldPlate(plate->left, plate->top, plate->Width(), plate->Height(), 5);
  }
  CaptionWindow(kSpeakerCaption);
  CaptionLabelAbove(kSpeakerCaption, "Speaker");
  CaptionWindow(kCabinetCaption);
  CaptionLabelAbove(kCabinetCaption, "Cabinet");
  LabelBelow(kCabinetSwitch, "Cabinet", 13);

  CaptionWindow(kMicrophoneCaption);
  CaptionLabelAbove(kMicrophoneCaption, "Microphone");
  for (const Rect* knob : {&kDistanceKnob, &kAngleKnob}) {
    // The same small scale as input and output, but in ink at 80%.
    KnobScale(*knob, 16.5, 18.5, palette::kInk, 0.8);
  }
  // Right-aligned 5 left of each knob with the baseline 4 below its centre, as on the top strip.
  Lettering::Draw(mCr, "Distance", kDistanceKnob.left - 5, kDistanceKnob.CentreY() + 4,
                  Align::kRight, styles::kPanelLabel);
  Lettering::Draw(mCr, "Angle", kAngleKnob.left - 5, kAngleKnob.CentreY() + 4, Align::kRight,
                  styles::kPanelLabel);
  LabelBelow(kMicSwitch, "Mic", 13);
}

void BackgroundPainter::DrawVersionPlate() {
  cairo_t* cr = mCr;
  const Rect& v = layout::kVersionArea;
  // A faint white copy one pixel lower, under the near-black plate, leaves a thin light edge along
  // its bottom; the plate itself is left blank.
  cairo_set_source_rgba(cr, 1, 1, 1, 0.12);
  Paint::RoundedRect(cr, v.left, v.top + 1, v.Width(), v.Height(), 3);
  cairo_fill(cr);
  Paint::Source(cr, {0.04, 0.04, 0.04});
  Paint::RoundedRect(cr, v.left, v.top, v.Width(), v.Height(), 3);
  cairo_fill(cr);
}

}  // namespace artwork
