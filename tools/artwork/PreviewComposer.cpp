/*
 * Builds one preview canvas by painting in order the background, sample scope bars, knob frames,
 * switch frames, one microphone picture and sample texts, so later items sit on top. Every control
 * comes from a vertical strip of equal frames, and Blit clips to one frame and shifts the strip so
 * only that frame shows. Positions come from the layout rectangles, while the texts and bars are
 * fixed samples.
 */
#include "tools/artwork/PreviewComposer.h"

#include <cmath>

#include "tools/artwork/Layout.h"
#include "tools/artwork/Lettering.h"

namespace artwork {
namespace {

// The editor's text colours.
constexpr Colour kCaptionText{255 / 255.0, 177 / 255.0, 32 / 255.0};
constexpr Colour kValueText{220 / 255.0, 220 / 255.0, 220 / 255.0};
constexpr Colour kPresetText{64 / 255.0, 64 / 255.0, 64 / 255.0};
constexpr TextStyle kCaptionStyle{"Liberation Sans", 12.0, false, false, kCaptionText, 0.0};
constexpr TextStyle kValueStyle{"Liberation Sans", 12.0, false, false, kValueText, 0.0};
constexpr TextStyle kPresetStyle{"Liberation Sans", 16.0, false, false, kPresetText, 0.0};

// Where a picture stands at the default distance (5 of 30 cm) and angle (30 of 45 degrees).
constexpr double kMicLeft = 264 + 5.0 / 30.0 * (440 - 264);

}  // namespace

Canvas PreviewComposer::Compose(const Artwork& artwork) {
  using namespace layout;
  Canvas preview(kWidth, kHeight);
  cairo_t* cr = preview.Context();
  // The background is treated as a strip with one frame as tall as the whole preview.
  Blit(cr, artwork.background, kHeight, 0, 0, 0);
  DrawSampleBars(cr);
  for (const Rect* knob :
       {&kGainKnob, &kLowKnob, &kMidKnob, &kHighKnob, &kPresenceKnob, &kMasterKnob}) {
    // Every knob shows frame 50 of its strip.
    Blit(cr, artwork.ampKnob, knob->Height(), 50, knob->left, knob->top);
  }
  for (const Rect* knob : {&kDistanceKnob, &kAngleKnob, &kInputKnob, &kOutputKnob}) {
    Blit(cr, artwork.flatKnob, knob->Height(), 50, knob->left, knob->top);
  }
  const struct {
    const Rect& rect;
    // Frame 0 is the off frame and frame 1 the on frame, following SwitchPainter's strip.
    int frame;
  } switches[] = {{kAmpSwitch, 1},
                  {kHighGainSwitch, 0},
                  {kHighQualitySwitch, 1},
                  {kCabinetSwitch, 1},
                  {kMicSwitch, 0}};
  for (const auto& item : switches) {
    Blit(cr, artwork.onOffSwitch, item.rect.Height(), item.frame, item.rect.left, item.rect.top);
  }
  const Canvas& mic = artwork.dynamicCardioid;
  // Places the picture's middle on the scope's centre line.
  const double micBase = kScopeCentreY - mic.Height() / 2;
  // Moves the top from micBase toward y 360 by 30/45 of the distance, then truncates to a whole
  // pixel. For example, micBase 200 gives 306.67, which becomes 306.
  const double micTop = std::trunc(30.0 / 45.0 * (360 - micBase) + micBase);
  Blit(cr, mic, mic.Height(), 0, std::trunc(kMicLeft), micTop);
  DrawSampleTexts(cr);
  return preview;
}

void PreviewComposer::Blit(cairo_t* cr, const Canvas& strip, int frameHeight, int frame, double x,
                           double y) {
  cairo_save(cr);
  cairo_rectangle(cr, x, y, strip.Width(), frameHeight);
  cairo_clip(cr);
  // Shifting the source up by frame * frameHeight brings frame n under the clip. For example,
  // frame 2 of a 42-high strip is drawn from y - 84.
  cairo_set_source_surface(cr, strip.Surface(), x, y - frame * frameHeight);
  cairo_paint(cr);
  cairo_restore(cr);
}

void PreviewComposer::DrawSampleTexts(cairo_t* cr) {
  using namespace layout;
  const struct {
    const Rect& rect;
    const char* text;
  } captions[] = {{kInputFilterCaption, "Type AB"}, {kPreAmpCaption, "12AX7"},
                  {kHighGainCaption, "12AX7"},      {kToneStackCaption, "Type F"},
                  {kPowerAmpCaption, "EL34"},       {kSpeakerCaption, "Vintage Reissue"},
                  {kCabinetCaption, "Closed"},      {kMicrophoneCaption, "Dyn. 57"}};
  for (const auto& caption : captions) {
    Lettering::DrawCentred(cr, caption.text, caption.rect.CentreX(), caption.rect.CentreY(),
                           kCaptionStyle);
  }
  Lettering::DrawCentred(cr, "0.0 dB", kInputValueText.CentreX(), kInputValueText.CentreY(),
                         kValueStyle);
  Lettering::DrawCentred(cr, "-6.5 dB", kOutputValueText.CentreX(), kOutputValueText.CentreY(),
                         kValueStyle);
  Lettering::DrawCentred(cr, "Distorted MS Modern", kPresetMenu.CentreX(), kPresetMenu.CentreY(),
                         kPresetStyle);
  // Centred on x 33 with its baseline at 586.
  Lettering::Draw(cr, "v1.2.0", 33, 575 + 11, Align::kCentre, kValueStyle);
}

void PreviewComposer::DrawSampleBars(cairo_t* cr) {
  using namespace layout;
  // Draws one bar every 4 pixels across the scope, each 3 wide, with positive values rising from
  // the centre line and negative ones hanging below it. All the rectangles join one path, which is
  // filled once in translucent white.
  const double half = kScope.Height() / 2.0;
  cairo_set_source_rgba(cr, 1, 1, 1, 128 / 255.0);
  for (int i = 0; 4 * i < kScope.Width(); ++i) {
    // Multiplying a fast sine by a slow rectified sine gives bursts of up to 0.75 of the
    // half-height.
    const double value = 0.75 * std::sin(i * 0.23) * std::fabs(std::sin(i * 0.05 + 0.4));
    const double x = kScope.left + 4 * i;
    const double top = value >= 0 ? kScopeCentreY - half * value : kScopeCentreY;
    // Truncation snaps bars to whole pixels. For example, value 0.5 with half 40 gives a bar
    // rising 20 from the centre.
    cairo_rectangle(cr, x, std::trunc(top), 3, std::trunc(half * std::fabs(value)));
  }
  cairo_fill(cr);
}

}  // namespace artwork
