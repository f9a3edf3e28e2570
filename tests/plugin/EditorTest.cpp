/*
 * Checks the editor that NewPlug builds against a fixed table, its drawn surface against the
 * resource pictures, and partial drawing against a full redraw. The table covers all 31 controls:
 * each one's kind, parameter and rectangle. A control's place in kLayout is its index in the
 * editor's control list. The rendering tests set parameters through SetParam or through the
 * parameter, editor and OnParamChange calls, and run audio blocks to feed the scope. They then
 * draw and read pixels from the draw bitmap. Pictures come from AXEBENCH_RESOURCES_DIR, and one
 * rendering is written to AXEBENCH_TEST_OUTPUT_DIR.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <typeinfo>

#include "PlugTestKit.h"
#include "platform/framework/editor/IBitmapControl.h"
#include "platform/framework/editor/ICaptionControl.h"
#include "platform/framework/editor/IGraphics.h"
#include "platform/framework/editor/IKnobMultiControl.h"
#include "platform/framework/editor/IKnobMultiControlText.h"
#include "platform/framework/editor/ISwitchControl.h"
#include "platform/framework/editor/ITextControl.h"
#include "platform/graphics/PngFile.h"
#include "plugin/IOscilloscopeControl.h"
#include "plugin/PresetFunctionsMenu.h"

namespace {

// One expected control: its exact dynamic type, its parameter index or kNone, and its rectangle as
// left, top, right, bottom.
struct ControlRow {
  const std::type_info* kind;
  int param;
  int left, top, right, bottom;
};

// Parameter index of the controls that are tied to no parameter.
constexpr int kNone = -1;

// clang-format off
const ControlRow kLayout[] = {
  // kind                             parameter           rectangle
  {&typeid(IBitmapControl),           kNone,              0,   0,   728, 609},  // background
  {&typeid(IOscilloscopeControl),     kNone,              264, 360, 592, 574},
  {&typeid(IKnobMultiControl),        kGain,              47,  192, 105, 250},
  {&typeid(IKnobMultiControl),        kLow,               275, 192, 333, 250},
  {&typeid(IKnobMultiControl),        kMid,               346, 192, 404, 250},
  {&typeid(IKnobMultiControl),        kHigh,              416, 192, 474, 250},
  {&typeid(IKnobMultiControl),        kPresence,          542, 192, 600, 250},
  {&typeid(IKnobMultiControl),        kMasterVolume,      622, 192, 680, 250},
  {&typeid(ICaptionControl),          kInputFilterType,   96,  164, 156, 178},
  {&typeid(ICaptionControl),          kPreAmpTubeType,    243, 164, 303, 178},
  {&typeid(ICaptionControl),          kHighGainTubeType,  180, 222, 240, 236},
  {&typeid(ICaptionControl),          kToneStackType,     424, 164, 484, 178},
  {&typeid(ICaptionControl),          kPowerAmpTubeType,  619, 164, 679, 178},
  {&typeid(ISwitchControl),           kAmpSimulation,     575, 85,  617, 127},
  {&typeid(ISwitchControl),           kHighGainStage,     118, 199, 160, 241},
  {&typeid(ISwitchControl),           kHighQuality,       83,  85,  125, 127},
  {&typeid(ISwitchControl),           kCabinetEmulation,  56,  482, 98,  524},
  {&typeid(ICaptionControl),          kSpeakerModel,      30,  376, 126, 392},
  {&typeid(ICaptionControl),          kCabinetType,       30,  431, 126, 447},
  {&typeid(IKnobMultiControl),        kMicDistance,       672, 400, 704, 432},
  {&typeid(IKnobMultiControl),        kMicAngle,          672, 446, 704, 478},
  {&typeid(ICaptionControl),          kMicrophoneType,    609, 372, 705, 388},
  {&typeid(IBitmapControl),           kNone,              264, 443, 424, 491},  // sm57
  {&typeid(IBitmapControl),           kNone,              264, 443, 424, 491},  // md421
  {&typeid(IBitmapControl),           kNone,              264, 427, 304, 507},  // c414
  {&typeid(IBitmapControl),           kNone,              264, 432, 334, 502},  // u87
  {&typeid(ISwitchControl),           kMicEmulation,      637, 507, 679, 549},
  {&typeid(IKnobMultiControlText),    kInput,             504, 4,   578, 36},
  {&typeid(IKnobMultiControlText),    kOutput,            646, 4,   720, 36},
  {&typeid(PresetFunctionsMenu),      kNone,              80,  8,   280, 24},
  {&typeid(ITextControl),             kNone,              31,  575, 35,  151},  // version
};
// clang-format on

const IColor kOrange(255, 255, 177, 32);
const IColor kLightGrey(255, 220, 220, 220);
const IColor kDarkGrey(255, 64, 64, 64);

// Loads a picture by file name from the resource directory that the build defines.
gfx::Surface Picture(const char* file) {
  return *gfx::PngFile::Read(std::string(AXEBENCH_RESOURCES_DIR) + "/" + file);
}

// Compares the opaque pixels of a frame of a strip with the surface where the
// frame was drawn at left, top; answers how many differ.
int OpaqueMismatches(const gfx::Surface& surface, const gfx::Surface& strip, int frame,
                     int frameHeight, int left, int top) {
  // Frames lie one above another in the strip, so frame f starts at row f × frameHeight; only
  // fully opaque strip pixels are compared, so edges blended with the background are ignored.
  int mismatches = 0;
  for (int y = 0; y < frameHeight; ++y) {
    for (int x = 0; x < strip.Width(); ++x) {
      const gfx::Color pixel = strip.GetPixel(x, frame * frameHeight + y);
      if (pixel.a == 255 && surface.GetPixel(left + x, top + y) != pixel) ++mismatches;
    }
  }
  return mismatches;
}

// Allows for rounding in blending; for example, 200 against an expected 201.6 passes with a
// tolerance of 2.
bool Near(int value, double expected, int tolerance) {
  return std::abs(value - expected) <= tolerance;
}

}  // namespace

TEST(Editor, HoldsThe31ControlsAtTheirIndicesAndRectangles) {
  auto plug = NewPlug();
  IGraphics* pGraphics = plug->GetGUI();
  ASSERT_NE(pGraphics, nullptr);
  EXPECT_EQ(pGraphics->Width(), 728);
  EXPECT_EQ(pGraphics->Height(), 609);
  EXPECT_EQ(pGraphics->FPS(), 25);
  ASSERT_EQ(pGraphics->NControls(), 31);
  for (int i = 0; i < 31; ++i) {
    const ControlRow& row = kLayout[i];
    IControl* pControl = pGraphics->GetControl(i);
    // typeid of the dereferenced control gives its most derived type, so a subclass of the
    // expected kind fails.
    EXPECT_EQ(typeid(*pControl), *row.kind) << "control " << i;
    EXPECT_EQ(pControl->ParamIdx(), row.param) << "control " << i;
    EXPECT_EQ(pControl->GetRECT(), IRECT(row.left, row.top, row.right, row.bottom))
        << "control " << i;
    // Nothing is greyed or hidden until the parameters are first applied.
    EXPECT_FALSE(pControl->IsGrayed()) << "control " << i;
    EXPECT_FALSE(pControl->IsHidden()) << "control " << i;
  }
  // The index fields the plug-in keeps must point at the table's scope (1), tone knobs (3 to 5)
  // and microphone pictures (22 to 25), and their x and y repeat those pictures' left and top.
  EXPECT_EQ(plug->mScopeIdx, 1);
  EXPECT_EQ(std::vector<int>(plug->mToneControls, plug->mToneControls + 3),
            (std::vector<int>{3, 4, 5}));
  EXPECT_EQ(std::vector<int>(plug->mMicPictures, plug->mMicPictures + 4),
            (std::vector<int>{22, 23, 24, 25}));
  EXPECT_EQ(std::vector<int>(plug->mMicPictureX, plug->mMicPictureX + 4),
            (std::vector<int>{264, 264, 264, 264}));
  EXPECT_EQ(std::vector<int>(plug->mMicPictureY, plug->mMicPictureY + 4),
            (std::vector<int>{443, 443, 427, 432}));
}

TEST(Editor, ControlsCarryTheirStylesTextsAndKnobSettings) {
  auto plug = NewPlug();
  IGraphics* pGraphics = plug->GetGUI();
  struct Style {
    int control;
    int size;
    const IColor* color;
  };
  // kLayout indices: 8 and 21 are captions, 27 and 28 the input and output knobs with text, 29 the
  // preset menu and 30 the version text.
  const Style styles[] = {{8, 12, &kOrange},     {21, 12, &kOrange},   {27, 12, &kLightGrey},
                          {28, 12, &kLightGrey}, {29, 16, &kDarkGrey}, {30, 12, &kLightGrey}};
  for (const Style& style : styles) {
    const IText* pText = pGraphics->GetControl(style.control)->GetTextStyle();
    ASSERT_NE(pText, nullptr) << style.control;
    EXPECT_EQ(pText->mSize, style.size) << style.control;
    EXPECT_EQ(pText->mColor, *style.color) << style.control;
    EXPECT_EQ(pText->mFont, "Arial");
    EXPECT_EQ(pText->mStyle, IText::kStyleNormal);
    EXPECT_EQ(pText->mAlign, IText::kAlignCenter);
  }
  auto* pInput = dynamic_cast<IKnobMultiControlText*>(pGraphics->GetControl(27));
  auto* pOutput = dynamic_cast<IKnobMultiControlText*>(pGraphics->GetControl(28));
  // The value text sits in the right 40 pixels of each knob's rectangle, for example 538 to 578
  // inside 504 to 578.
  EXPECT_EQ(pInput->GetTextRECT(), IRECT(538, 14, 578, 30));
  EXPECT_EQ(pOutput->GetTextRECT(), IRECT(680, 14, 720, 30));
  EXPECT_EQ(pInput->DisplayText(), "0.0 dB");
  auto* pCaption = dynamic_cast<ICaptionControl*>(pGraphics->GetControl(18));
  EXPECT_EQ(pCaption->DisplayText(), "Closed");  // no label shown
  // Every plain knob and every knob with text, by kLayout index, has a gearing of 4.
  for (int knob : {2, 3, 4, 5, 6, 7, 19, 20, 27, 28}) {
    EXPECT_EQ(dynamic_cast<IKnobMultiControl*>(pGraphics->GetControl(knob))->GetGearing(), 4.0);
  }
  EXPECT_STREQ(dynamic_cast<ITextControl*>(pGraphics->GetControl(30))->GetTextString(), "v1.2.0");
  // The version label's rectangle is upside down, so the mouse never finds it.
  EXPECT_EQ(pGraphics->GetMouseControlIdx(33, 580), 0);
}

TEST(Editor, RendersKnobsPicturesScopeAndGreyedToneKnobs) {
  auto plug = ResetPlug();
  SetParam(*plug, kGain, 7.3);
  SetParam(*plug, kMicrophoneType, 2);  // "Cond. 414"
  SetParam(*plug, kToneStackType, 4);   // "None"
  plug->RedrawParamControls();
  for (int section : {kAmpSimulation, kCabinetEmulation, kMicEmulation}) {
    plug->GetParam(section)->Set(0.0);
  }
  // 513 samples of 0.5 on both channels fill one scope window.
  StereoBlock block(513, 0.5, 0.5);  // one scope window of 0.5
  block.Run(*plug);

  IGraphics* pGraphics = plug->GetGUI();
  pGraphics->Draw();
  const gfx::Surface& surface = pGraphics->GetDrawBitmap();
  const std::string rendered = std::string(AXEBENCH_TEST_OUTPUT_DIR) + "/editor.png";
  ASSERT_TRUE(gfx::PngFile::Write(surface, rendered));

  // The Gain knob shows frame int(99 × 0.73 + 0.5) = 72 of its strip.
  const gfx::Surface ampKnob = Picture("amp-knob.png");
  EXPECT_EQ(OpaqueMismatches(surface, ampKnob, 72, 58, 47, 192), 0);
  // Another frame of the same strip differs in more than 20 pixels, so the comparison can tell
  // frames apart.
  EXPECT_GT(OpaqueMismatches(surface, ampKnob, 50, 58, 47, 192), 20);

  // The one visible microphone, moved to 5 cm and 30 degrees.
  const gfx::Surface c414 = Picture("c414.png");
  // 80 rows is the c414 picture's height, the same as its 427 to 507 layout rectangle.
  EXPECT_EQ(OpaqueMismatches(surface, c414, 0, 80, 293, 382), 0);

  // The first scope bar: half-transparent white from y 370 down to 467.
  const gfx::Surface background = Picture("bkg.png");
  for (int y : {370, 420, 466}) {
    const gfx::Color under = background.GetPixel(265, y);
    const gfx::Color over = surface.GetPixel(265, y);
    // White blended at alpha 128: a background value of 100 gives 100 + 155 × 128 / 255 ≈ 177.8,
    // which must lie within 2 of the drawn value.
    EXPECT_TRUE(Near(over.r, under.r + (255 - under.r) * 128 / 255.0, 2)) << y;
    EXPECT_TRUE(Near(over.g, under.g + (255 - under.g) * 128 / 255.0, 2)) << y;
  }
  // Row 369 above the bar and column 267 beside it keep the background unchanged.
  EXPECT_EQ(surface.GetPixel(265, 369), background.GetPixel(265, 369));
  EXPECT_EQ(surface.GetPixel(267, 420), background.GetPixel(267, 420));

  // Greyed tone knobs at a quarter of their opacity over the background.
  const int frame = static_cast<int>(99 * 0.5 + 0.5);
  int checked = 0;
  for (int y = 0; y < 58; ++y) {
    for (int x = 0; x < 58; ++x) {
      const gfx::Color knob = ampKnob.GetPixel(x, frame * 58 + y);
      if (knob.a != 255) continue;
      const gfx::Color under = background.GetPixel(275 + x, 192 + y);
      const gfx::Color over = surface.GetPixel(275 + x, 192 + y);
      // Only red is checked, as a quarter blend: a knob red of 200 over a background red of 40
      // gives 40 + 160 × 0.25 = 80.
      ASSERT_TRUE(Near(over.r, under.r + (knob.r - under.r) * 0.25, 2)) << x << ", " << y;
      ++checked;
    }
  }
  // More than 100 opaque pixels were checked, so the loop cannot pass on an almost empty frame.
  EXPECT_GT(checked, 100);

  // "None" in the tone-stack caption, orange on the dark field.
  int orange = 0;
  for (int y = 164; y < 178; ++y) {
    for (int x = 424; x < 484; ++x) {
      const gfx::Color pixel = surface.GetPixel(x, y);
      // Orange means high red, middle green and low blue, with bounds loose enough for antialiased
      // text.
      if (pixel.r > 200 && pixel.g > 120 && pixel.g < 200 && pixel.b < 90) ++orange;
    }
  }
  EXPECT_GT(orange, 10);
}

// Two editors fed the same changes: one repaints only what changed, the other
// draws everything anew each pass; every pass they must match to the byte.
TEST(Editor, PartialRedrawsGiveTheSurfaceOfAFullRedraw) {
  auto partial = ResetPlug();
  auto full = ResetPlug();
  BrivoxAxebench* plugs[] = {partial.get(), full.get()};
  IGraphics* pPartial = partial->GetGUI();
  IGraphics* pFull = full->GetGUI();
  pPartial->Draw();
  // A fixed seed makes every run repeat the same 300 passes, so a failure names a pass that can be
  // replayed.
  std::mt19937 random(20261213);
  std::uniform_real_distribution<double> unit(0.0, 1.0);
  for (int pass = 0; pass < 300; ++pass) {
    // 0, 1 or 2 changes per pass, since unit never reaches 1.
    const int changes = static_cast<int>(unit(random) * 3);
    for (int c = 0; c < changes; ++c) {
      // An index from 0 to NParams() - 1.
      const int idx = static_cast<int>(unit(random) * partial->NParams());
      const double value = unit(random);
      // Each change goes to both plug-ins in the same order: the parameter, the editor, then
      // OnParamChange.
      for (BrivoxAxebench* plug : plugs) {
        plug->GetParam(idx)->SetNormalized(value);
        plug->GetGUI()->SetParameterFromPlug(idx, value, true);
        plug->OnParamChange(idx);
      }
    }
    // Up to four scope windows of a level that is now and then silence.
    const int samples = static_cast<int>(unit(random) * 4 * 513);
    // About 30 percent of passes feed silence; the others feed a level between -1 and 1.
    const double level = unit(random) < 0.3 ? 0.0 : 2.0 * unit(random) - 1.0;
    for (int i = 0; i < samples; ++i) {
      for (BrivoxAxebench* plug : plugs) plug->GetGUI()->SetControlFromPlug(plug->mScopeIdx, level);
    }
    // Both editors now hold the same state; one draws with Draw, the other with DrawAll.
    pPartial->Draw();
    pFull->DrawAll();
    const gfx::Surface& a = pPartial->GetDrawBitmap();
    const gfx::Surface& b = pFull->GetDrawBitmap();
    for (int y = 0; y < a.Height(); ++y) {
      // Whole rows are compared over the stride first; only when a row differs is its first
      // differing pixel searched for the message.
      if (std::memcmp(a.Row(y), b.Row(y), a.Stride()) == 0) continue;
      int x = 0;
      while (a.GetPixel(x, y) == b.GetPixel(x, y)) ++x;
      FAIL() << "pass " << pass << ": pixel " << x << ", " << y << " differs";
    }
  }
}
