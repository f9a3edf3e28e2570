/*
 * Checks the IGraphics surface: refresh rate, control order, the picture cache and resource
 * folder, missing pictures, and dirty tracking. It also covers compositing of greyed, hidden and
 * moved controls, fills and inverted text rectangles, and the menu and file-prompt plumbing. Its
 * last tests cover mouse dispatch and the begin, perform and end messages the host receives.
 * ProbeControl only counts presses, and MouseDispatchTest stacks three of them.
 */
#include <gtest/gtest.h>

#include <cstdio>

#include "EditorTestKit.h"
#include "platform/framework/editor/IBitmapControl.h"
#include "platform/framework/editor/IGraphics.h"
#include "platform/framework/editor/IKnobMultiControl.h"
#include "platform/framework/editor/ITextControl.h"

namespace {

// A control that only remembers what reached it.
class ProbeControl : public IControl {
 public:
  // A paramIdx of -1 gives a control with no parameter.
  ProbeControl(IPlugBase* pPlug, IRECT rect, int paramIdx = -1)
      : IControl(pPlug, &rect, paramIdx) {}
  bool Draw(IGraphics*) override { return true; }
  void OnMouseDown(int, int, IMouseMod*) override { ++mPresses; }
  int mPresses = 0;
};

class IGraphicsTest : public ::testing::Test, public EditorFixture {};

TEST_F(IGraphicsTest, RefreshRateZeroMeansTwentyFivePasses) {
  // A rate of 0 gives 25 passes per second, and any other rate is kept.
  EXPECT_EQ(IGraphics(&plug, 10, 10, 0).FPS(), 25);
  EXPECT_EQ(IGraphics(&plug, 10, 10, 30).FPS(), 30);
}

TEST_F(IGraphicsTest, BackgroundIsInsertedAsControlZero) {
  const int first = pGraphics->AttachControl(new ProbeControl(&plug, IRECT(1, 1, 2, 2)));
  EXPECT_EQ(first, 0);
  // The background goes in at index 0, pushing the probe to index 1. Its rectangle is the 10 × 10
  // picture at the origin, and the next attach gets index 2.
  pGraphics->AttachBackground(10, "resources/img/blue.png");
  ASSERT_EQ(pGraphics->NControls(), 2);
  EXPECT_EQ(pGraphics->GetControl(0)->GetRECT(), IRECT(0, 0, 10, 10));
  EXPECT_EQ(pGraphics->GetControl(0)->ParamIdx(), -1);
  EXPECT_EQ(pGraphics->AttachControl(new ProbeControl(&plug, IRECT(1, 1, 2, 2))), 2);
}

TEST_F(IGraphicsTest, BackgroundIsCopiedWithItsAlpha) {
  WriteStrip(folder, "glass.png", 4, 4, 1,
             [](int) { return gfx::Color::FromArgb(40, 10, 20, 30); });
  // The background pixel keeps alpha 40 and its colour exactly, so it is copied rather than
  // blended.
  pGraphics->AttachBackground(10, "glass.png");
  pGraphics->Draw();
  EXPECT_EQ(pGraphics->GetDrawBitmap().GetPixel(2, 2), gfx::Color::FromArgb(40, 10, 20, 30));
}

TEST_F(IGraphicsTest, PictureIsLoadedOncePerId) {
  // H is 100 frames × 40 = 4000, and FrameHeight is H / N = 40.
  const IBitmap knob = Knob();
  EXPECT_EQ(knob.W, 20);
  EXPECT_EQ(knob.H, 4000);
  EXPECT_EQ(knob.N, 100);
  EXPECT_EQ(knob.FrameHeight(), 40);
  // Once id 1 is cached, a removed file, another path and another frame count all still return the
  // first picture and its 100 frames.
  std::remove((folder + "/knob.png").c_str());
  const IBitmap again = pGraphics->LoadIBitmap(1, "resources/img/other.png", 3);
  EXPECT_EQ(again.mData, knob.mData);
  EXPECT_EQ(again.N, 100);
}

TEST_F(IGraphicsTest, ResourceFolderComesFromTheProcessDefault) {
  // The surface takes the process default when it is built. Resetting the default right after
  // keeps it from reaching later tests.
  IGraphics::SetDefaultResourcePath(SourceImages());
  IGraphics surface(&plug, 728, 609);
  IGraphics::SetDefaultResourcePath("");
  // The editor's own pictures, by the names the plug-in uses.
  const IBitmap knob = surface.LoadIBitmap(101, "resources/img/amp-knob.png", 100);
  EXPECT_EQ(knob.W, 58);
  EXPECT_EQ(knob.FrameHeight(), 58);
  EXPECT_EQ(surface.LoadIBitmap(106, "resources/img/c414.png").H, 80);
}

TEST_F(IGraphicsTest, MissingPictureFailsLoudly) {
#ifdef NDEBUG
  ::testing::internal::CaptureStderr();
  const IBitmap missing = pGraphics->LoadIBitmap(9, "resources/img/none.png");
  EXPECT_NE(::testing::internal::GetCapturedStderr().find("none.png"), std::string::npos);
  EXPECT_EQ(missing.W, 0);
  EXPECT_EQ(missing.H, 0);
  // A control of it has no area and draws nothing.
  pGraphics->AttachControl(new IBitmapControl(&plug, 5, 5, &missing));
  // The control keeps its position, with zero width and height.
  EXPECT_EQ(pGraphics->GetControl(0)->GetRECT(), IRECT(5, 5, 5, 5));
  pGraphics->Draw();
  EXPECT_EQ(pGraphics->GetDrawBitmap().GetPixel(5, 5), gfx::Color{});
#else
  EXPECT_DEATH(pGraphics->LoadIBitmap(9, "resources/img/none.png"), "imgResourceFound");
#endif
}

TEST_F(IGraphicsTest, ControlFromPlugReachesOnlyControlsInTheList) {
  pGraphics->AttachControl(new ProbeControl(&plug, IRECT(0, 0, 5, 5)));
  // Only control 0 exists, so -1, 1 and 100 all give null, and setting them has no effect.
  for (int idx : {-1, 1, 100}) {
    EXPECT_EQ(pGraphics->GetControl(idx), nullptr) << idx;
    pGraphics->SetControlFromPlug(idx, 0.5);
  }
  IControl* pControl = pGraphics->GetControl(0);
  pGraphics->SetControlFromPlug(0, 0.25);
  pGraphics->SetControlFromPlug(0, 0.75);
  EXPECT_EQ(pControl->GetValue(), 0.75);
  // The first value from the plug-in becomes the default, and later values do not move it.
  EXPECT_EQ(pControl->GetDefaultValue(), 0.25);
}

TEST_F(IGraphicsTest, DirtyTracking) {
  for (int i = 0; i < 3; ++i) {
    pGraphics->AttachControl(new ProbeControl(&plug, IRECT(10 * i, 0, 10 * i + 5, 5)));
  }
  IRECT area;
  // Controls that were never drawn count as dirty.
  EXPECT_TRUE(pGraphics->IsDirty()) << "new controls need a first drawing";
  pGraphics->Draw();
  EXPECT_FALSE(pGraphics->IsDirty(&area));

  pGraphics->SetAllControlsDirty();
  EXPECT_TRUE(pGraphics->IsDirty(&area));
  // The three rectangles span x 0 to 25 and y 0 to 5.
  EXPECT_EQ(area, IRECT(0, 0, 25, 5));
  pGraphics->Draw();

  // Redraw asks for one pass more.
  IControl* pMiddle = pGraphics->GetControl(1);
  // Even after being marked clean, Redraw keeps the control dirty through one more Draw, and only
  // its own rectangle is reported.
  pMiddle->SetDirty(false);
  pMiddle->Redraw();
  pGraphics->Draw();
  EXPECT_TRUE(pGraphics->IsDirty(&area));
  EXPECT_EQ(area, IRECT(10, 0, 15, 5));
  pGraphics->Draw();
  EXPECT_FALSE(pGraphics->IsDirty());

  // A moved control needs its old place repainted too.
  pMiddle->SetPosition(50, 50);
  EXPECT_TRUE(pGraphics->IsDirty(&area));
  // The union of the old place (10, 0, 15, 5) and the new one (50, 50, 55, 55) is (10, 0, 55, 55).
  EXPECT_EQ(area, IRECT(10, 0, 55, 55));
}

// ---- Rendering

TEST_F(IGraphicsTest, GreyedControlIsDrawnAtAQuarterOfItsOpacity) {
  const IBitmap blue = Blue();
  const IBitmap red = Red();
  pGraphics->AttachControl(new IBitmapControl(&plug, 0, 0, &blue));
  pGraphics->AttachControl(new IBitmapControl(&plug, 0, 0, &red));
  pGraphics->AttachControl(new IBitmapControl(&plug, 50, 0, &red));
  pGraphics->GetControl(1)->GrayOut(true);
  pGraphics->GetControl(2)->GrayOut(true);
  pGraphics->Draw();
  const gfx::Surface& drawn = pGraphics->GetDrawBitmap();
  // Over opaque blue: a quarter red. Over nothing: red at a quarter alpha.
  EXPECT_EQ(drawn.GetPixel(5, 5), gfx::Color::FromArgb(255, 64, 0, 191));
  // Over empty pixels the colour stays pure red, and only alpha drops to 64.
  EXPECT_EQ(drawn.GetPixel(55, 5), gfx::Color::FromArgb(64, 255, 0, 0));

  pGraphics->GetControl(1)->GrayOut(false);
  pGraphics->Draw();
  // drawn still refers to the surface's bitmap after this Draw, and the ungreyed red now covers
  // the blue fully.
  EXPECT_EQ(drawn.GetPixel(5, 5), gfx::Color::FromArgb(255, 255, 0, 0));
}

TEST_F(IGraphicsTest, HiddenControlIsNotDrawn) {
  const IBitmap blue = Blue();
  const IBitmap red = Red();
  pGraphics->AttachControl(new IBitmapControl(&plug, 0, 0, &blue));
  pGraphics->AttachControl(new IBitmapControl(&plug, 0, 0, &red));
  pGraphics->GetControl(1)->Hide(true);
  pGraphics->Draw();
  EXPECT_EQ(pGraphics->GetDrawBitmap().GetPixel(5, 5), gfx::Color::FromArgb(255, 0, 0, 255));
  pGraphics->GetControl(1)->Hide(false);
  pGraphics->Draw();
  EXPECT_EQ(pGraphics->GetDrawBitmap().GetPixel(5, 5), gfx::Color::FromArgb(255, 255, 0, 0));
}

TEST_F(IGraphicsTest, MovedControlIsDrawnAtItsNewPlace) {
  const IBitmap red = Red();
  pGraphics->AttachControl(new IBitmapControl(&plug, 0, 0, &red));
  pGraphics->GetControl(0)->SetPosition(30, 20);
  pGraphics->Draw();
  const gfx::Surface& drawn = pGraphics->GetDrawBitmap();
  // Nothing is drawn at the old place. The 10 × 10 picture now covers x 30 to 39 and y 20 to 29,
  // so (40, 30) is outside.
  EXPECT_EQ(drawn.GetPixel(5, 5), gfx::Color{});
  EXPECT_EQ(drawn.GetPixel(30, 20).r, 255);
  EXPECT_EQ(drawn.GetPixel(39, 29).r, 255);
  EXPECT_EQ(drawn.GetPixel(40, 30), gfx::Color{});
}

TEST_F(IGraphicsTest, FillGoesOverByItsAlphaUnlessClobbered) {
  const IColor halfWhite(128, 255, 255, 255);
  const IColor black(255, 0, 0, 0);
  const IRECT all(0, 0, 200, 100);
  const IRECT bar(10, 10, 13, 20);
  const IChannelBlend clobber(IChannelBlend::kBlendClobber);
  pGraphics->FillIRect(&black, &all);
  pGraphics->FillIRect(&halfWhite, &bar);
  const IRECT clobbered(20, 10, 23, 20);
  pGraphics->FillIRect(&halfWhite, &clobbered, &clobber);
  const gfx::Surface& drawn = pGraphics->GetDrawBitmap();
  // Half white over black gives 128 in each channel. The bar spans x 10 to 12, so (13, 19) is just
  // outside it.
  EXPECT_EQ(drawn.GetPixel(12, 19), gfx::Color::FromArgb(255, 128, 128, 128));
  EXPECT_EQ(drawn.GetPixel(13, 19), gfx::Color::FromArgb(255, 0, 0, 0));
  // Clobber writes the source as it is, alpha 128 included.
  EXPECT_EQ(drawn.GetPixel(22, 19), gfx::Color::FromArgb(128, 255, 255, 255));
}

// The version label's rectangle has its bottom above its top: the text hangs
// from the top, centred across.
TEST_F(IGraphicsTest, TextInAnInvertedRectangleHangsFromItsTop) {
  IGraphics surface(&plug, 728, 609);
  const IColor grey(255, 220, 220, 220);
  const IText style(12, &grey, "Arial");
  // The bottom, 151, lies above the top, 575. Expected: ink starts at or below 575 within 16
  // pixels, is centred on (31 + 35) / 2 = 33, and is wider than the four-pixel rectangle.
  const IRECT label(31, 575, 35, 151);
  surface.AttachControl(new ITextControl(&plug, &label, &style, "v1.2.0"));
  surface.Draw();
  const gfx::Surface& drawn = surface.GetDrawBitmap();
  // The box starts inverted so the first inked pixel sets every edge.
  IRECT ink(728, 609, 0, 0);
  for (int y = 0; y < 609; ++y) {
    for (int x = 0; x < 728; ++x) {
      if (drawn.GetPixel(x, y).a == 0) continue;
      ink = IRECT(std::min(ink.L, x), std::min(ink.T, y), std::max(ink.R, x + 1),
                  std::max(ink.B, y + 1));
    }
  }
  EXPECT_GE(ink.T, 575);
  EXPECT_LE(ink.B, 575 + 16);
  EXPECT_NEAR(ink.MW(), 33.0f, 2.0f);
  EXPECT_GT(ink.W(), 20) << "the text is not cut to the four-pixel rectangle";
}

// ---- Dialogs

TEST_F(IGraphicsTest, WithoutDialogsMenusAndPromptsGiveNothing) {
  // With no dialogs, the menu callback gets null. The file prompt gives an empty name and leaves
  // the folder as it was, and both callbacks run before their calls return.
  pGraphics->SetPlatformDialogs(nullptr);
  IPopupMenu menu;
  menu.AddItem("Default");
  const IRECT anchor(0, 0, 10, 10);
  int answers = 0;
  pGraphics->CreateIPopupMenu(menu, &anchor, [&](IPopupMenu* pChosen) {
    ++answers;
    EXPECT_EQ(pChosen, nullptr);
  });

  WDL_String name("Default");
  WDL_String dir("/tones");
  pGraphics->PromptForFile(name, kFileSave, dir, "fxp",
                           [&](const WDL_String& chosen, const WDL_String& folder) {
                             ++answers;
                             name = chosen;
                             dir = folder;
                           });
  EXPECT_EQ(answers, 2) << "both answer at once";
  EXPECT_STREQ(name.Get(), "");
  EXPECT_STREQ(dir.Get(), "/tones");

  const IBitmap knob = Knob();
  pGraphics->AttachControl(new IKnobMultiControl(&plug, 0, 0, kGain, &knob));
  Attach();
  // With no dialogs, this click with IMouseMod(false, true) leaves Gain at its default of 5.
  Click(5, 5, IMouseMod(false, true));
  EXPECT_EQ(plug.GetParam(kGain)->Value(), 5.0);
}

TEST_F(IGraphicsTest, MenuChoiceMustBeASelectableItem) {
  IPopupMenu menu;
  menu.AddItem("Default");
  menu.AddSeparator();
  menu.AddItem("Save Program...");
  const IRECT anchor(80, 8, 280, 24);
  struct Row {
    int choice;
    int chosen;  // -1: no menu comes back
  };
  // Item 1 is the separator, 3 lies past the end and -1 dismisses, so none of them brings a menu
  // back. A valid choice brings back a menu whose chosen item has the same text.
  for (const Row& row : {Row{2, 2}, Row{0, 0}, Row{1, -1}, Row{3, -1}, Row{-1, -1}}) {
    dialogs.mMenuChoice = row.choice;
    // -2 stays only if the callback never ran, and every row expects it to run.
    int chosen = -2;
    pGraphics->CreateIPopupMenu(menu, &anchor, [&](IPopupMenu* pChosen) {
      chosen = pChosen ? pChosen->GetChosenItemIdx() : -1;
      if (pChosen) {
        EXPECT_STREQ(pChosen->GetItemText(chosen), menu.GetItemText(chosen));
      }
    });
    EXPECT_EQ(chosen, row.chosen) << row.choice;
  }
  EXPECT_EQ(dialogs.mMenuAnchor, anchor);
  // The dialogs keep only the last menu they were shown, with separators written as "-".
  EXPECT_EQ(dialogs.mMenuTexts, (std::vector<std::string>{"Default", "-", "Save Program..."}));
}

TEST_F(IGraphicsTest, FilePromptGivesThePathAndItsFolder) {
  struct Row {
    std::optional<std::string> chosen;
    const char* name;
    const char* dir;
  };
  // A chosen path comes back whole as the name, with its folder as the folder: "/a.b/tone" gives
  // "/a.b". A cancel gives an empty name and leaves the starting folder unchanged.
  const Row rows[] = {
      {std::string("/tones/My Lead.fxp"), "/tones/My Lead.fxp", "/tones"},
      {std::string("/a.b/tone"), "/a.b/tone", "/a.b"},
      {std::nullopt, "", "/start"},
  };
  for (const Row& row : rows) {
    dialogs.mChosenPath = row.chosen;
    WDL_String name("Preset 2");
    WDL_String dir("/start");
    pGraphics->PromptForFile(name, kFileSave, dir, "fxp",
                             [&](const WDL_String& chosen, const WDL_String& folder) {
                               name = chosen;
                               dir = folder;
                             });
    EXPECT_STREQ(name.Get(), row.name);
    EXPECT_STREQ(dir.Get(), row.dir);
    EXPECT_EQ(dialogs.mFileNameShown, "Preset 2");
    EXPECT_EQ(dialogs.mDirShown, "/start");
    EXPECT_EQ(dialogs.mFileAction, kFileSave);
    EXPECT_EQ(dialogs.mExtensions, "fxp");
  }
}

// ---- Mouse

// Three overlapping controls, 0 at the bottom; the point 15, 15 lies in all.
class MouseDispatchTest : public IGraphicsTest {
 protected:
  void SetUp() override {
    // The three probes get indices 0, 1 and 2, bottom to top.
    for (const IRECT& rect : {IRECT(0, 0, 50, 50), IRECT(10, 10, 30, 30), IRECT(10, 10, 20, 20)}) {
      pGraphics->AttachControl(new ProbeControl(&plug, rect));
    }
  }
  // The cast holds only for indices 0 to 2, which always hold probes.
  ProbeControl* Probe(int idx) { return static_cast<ProbeControl*>(pGraphics->GetControl(idx)); }
};

TEST_F(MouseDispatchTest, TopmostEligibleControlTakesThePress) {
  struct Row {
    const char* what;
    void (*change)(IGraphics*);
    int x, y;
    int expected;
  };
  // Every row builds a fresh plug-in and surface, so no change carries over to the next row. Right
  // and bottom edges are outside: (20, 20) misses control 2, which covers 10 to 19, but hits
  // control 1. After moving to (100, 60), control 2 covers (105, 65).
  const Row rows[] = {
      {"topmost", [](IGraphics*) {}, 15, 15, 2},
      {"outside the top one", [](IGraphics*) {}, 25, 25, 1},
      {"right and bottom edges are outside", [](IGraphics*) {}, 20, 20, 1},
      {"nothing there", [](IGraphics*) {}, 60, 60, -1},
      {"hidden", [](IGraphics* g) { g->GetControl(2)->Hide(true); }, 15, 15, 1},
      {"greyed", [](IGraphics* g) { g->GetControl(2)->GrayOut(true); }, 15, 15, 1},
      {"empty mouse area", [](IGraphics* g) { g->GetControl(2)->SetTargetArea(IRECT()); }, 15, 15,
       1},
      {"moved away", [](IGraphics* g) { g->GetControl(2)->SetPosition(100, 60); }, 15, 15, 1},
      {"moved here", [](IGraphics* g) { g->GetControl(2)->SetPosition(100, 60); }, 105, 65, 2},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    EditorPlug localPlug;
    IGraphics surface(&localPlug, 200, 100);
    for (const IRECT& rect : {IRECT(0, 0, 50, 50), IRECT(10, 10, 30, 30), IRECT(10, 10, 20, 20)}) {
      surface.AttachControl(new ProbeControl(&localPlug, rect));
    }
    row.change(&surface);
    EXPECT_EQ(surface.GetMouseControlIdx(row.x, row.y), row.expected);
    IMouseMod left(true);
    surface.OnMouseDown(row.x, row.y, &left);
    surface.OnMouseUp(row.x, row.y, &left);
    for (int i = 0; i < 3; ++i) {
      // Only the expected control is pressed once, and an expected -1 means none is.
      EXPECT_EQ(static_cast<ProbeControl*>(surface.GetControl(i))->mPresses, i == row.expected)
          << "control " << i;
    }
  }
}

TEST_F(MouseDispatchTest, HostHearsBeginAndEndAroundEveryEdit) {
  const IBitmap knob = Knob();
  // The knob comes after the three probes, at index 3.
  const int idx = pGraphics->AttachControl(new IKnobMultiControl(&plug, 100, 0, kGain, &knob));
  Attach();
  IMouseMod left(true);

  pGraphics->OnMouseDown(110, 20, &left);
  // The drag from 20 to 10 and the one to 5 are edits; the repeated 10 is not. A single begin and
  // end frame the whole press.
  pGraphics->OnMouseDrag(110, 10, &left);
  pGraphics->OnMouseDrag(110, 10, &left);  // no movement, no edit
  pGraphics->OnMouseDrag(110, 5, &left);
  pGraphics->OnMouseUp(110, 5, &left);
  EXPECT_EQ(plug.mEdits, (std::vector<std::string>{"begin 2", "perform 2", "perform 2", "end 2"}));

  plug.mEdits.clear();
  // The wheel and the double-click are each framed by their own begin and end.
  pGraphics->OnMouseWheel(110, 20, &left, 1.0f);
  pGraphics->OnMouseDblClick(110, 20, &left);
  EXPECT_EQ(plug.mEdits, (std::vector<std::string>{"begin 2", "perform 2", "end 2", "begin 2",
                                                   "perform 2", "end 2"}));

  // Controls without a parameter tell the host nothing.
  plug.mEdits.clear();
  // (15, 15) lands on probe 2, which has no parameter.
  Click(15, 15);
  EXPECT_TRUE(plug.mEdits.empty());
  EXPECT_EQ(Probe(2)->mPresses, 1);
  EXPECT_EQ(idx, 3);
}

TEST_F(MouseDispatchTest, DragStaysWithThePressedControl) {
  const IBitmap knob = Knob();
  IControl* pKnob = pGraphics->GetControl(
      pGraphics->AttachControl(new IKnobMultiControl(&plug, 100, 0, kGain, &knob)));
  Attach();
  const double before = pKnob->GetValue();
  // Up and out over the other controls; they get nothing.
  DragVertically(110, 20, -30);
  // Moving up 30 pixels raises the value by 30 / (40 × 4) = 0.1875, and the probes receive no
  // presses.
  EXPECT_NEAR(pKnob->GetValue(), before + 30.0 / (40 * 4.0), 1e-12);
  EXPECT_EQ(Probe(0)->mPresses + Probe(1)->mPresses + Probe(2)->mPresses, 0);
}

}  // namespace
