/*
 * Checks how the plug-in and its graphics surface work together. Attaching the surface gives each
 * parameter-bound control its normalised value and default. Controls that share a parameter follow
 * each other, and restoring a preset moves the bound controls and dirties the surface. The plug-in
 * deletes the surface and its controls, and audio, parameter and GUI threads can work on the same
 * controls at once. Each fixture test attaches its controls before Attach(), so values are handed
 * out as the surface joins.
 */
#include <gtest/gtest.h>

#include <thread>

#include "EditorTestKit.h"
#include "platform/framework/editor/IKnobMultiControl.h"
#include "platform/framework/IMutexLock.h"
#include "platform/framework/editor/ISwitchControl.h"

namespace {

class PlugEditorTest : public ::testing::Test, public EditorFixture {};

TEST_F(PlugEditorTest, AttachGraphicsGivesBoundControlsTheirValues) {
  plug.GetParam(kGain)->Set(2.0);
  const IBitmap knob = Knob();
  const IBitmap red = Red();
  pGraphics->AttachControl(new IKnobMultiControl(&plug, 0, 0, kGain, &knob));
  pGraphics->AttachControl(new IKnobMultiControl(&plug, 0, 0, kOutput, &knob));
  pGraphics->AttachControl(new IBitmapControl(&plug, 0, 0, &red));
  Attach();
  EXPECT_EQ(plug.GetGUI(), pGraphics);
  // A gain of 2.0 must read back as 0.2, both as the control's value and as the default taken when
  // the surface was attached.
  EXPECT_EQ(pGraphics->GetControl(0)->GetValue(), 0.2);
  EXPECT_EQ(pGraphics->GetControl(0)->GetDefaultValue(), 0.2);
  EXPECT_NEAR(pGraphics->GetControl(1)->GetValue(), 30.0 / 45.0, 1e-12);
  EXPECT_EQ(pGraphics->GetControl(2)->GetDefaultValue(), -1.0) << "no parameter, no value";
}

TEST_F(PlugEditorTest, ControlsOfTheSameParameterMoveTogether) {
  const IBitmap knob = Knob();
  const IBitmap strip = Switch();
  pGraphics->AttachControl(new IKnobMultiControl(&plug, 0, 0, kGain, &knob));
  pGraphics->AttachControl(new IKnobMultiControl(&plug, 50, 0, kGain, &knob));
  pGraphics->AttachControl(new ISwitchControl(&plug, 100, 0, kHighGainStage, &strip));
  Attach();
  // The drag starts over the first knob only; the second knob must still read 0.6 because it
  // shares the parameter, while the switch keeps its own value.
  DragVertically(10, 20, -16);
  EXPECT_NEAR(pGraphics->GetControl(1)->GetValue(), 0.6, 1e-12);
  EXPECT_EQ(pGraphics->GetControl(2)->GetValue(), 1.0) << "another parameter";
}

TEST_F(PlugEditorTest, RedrawParamControlsFollowsAPresetRestore) {
  const IBitmap knob = Knob();
  pGraphics->AttachControl(new IKnobMultiControl(&plug, 0, 0, kGain, &knob));
  pGraphics->AttachControl(new IKnobMultiControl(&plug, 0, 0, kMicAngle, &knob));
  Attach();
  std::vector<double> values = TestDefaults();
  values[kGain] = 10.0;
  values[kMicAngle] = 9.0;
  plug.SetValues(values);
  // The preset is captured while the loud values are set; going back to the defaults afterwards
  // makes the restore a real change.
  plug.MakePresetFromNamedParams("Loud", {});
  plug.SetValues(TestDefaults());
  // Drawing clears the dirty state, so the IsDirty check at the end passes only if the restore
  // itself dirtied the surface.
  pGraphics->Draw();
  ASSERT_TRUE(plug.RestorePreset(0));
  EXPECT_EQ(pGraphics->GetControl(0)->GetValue(), 1.0);
  EXPECT_EQ(pGraphics->GetControl(1)->GetValue(), 0.2);
  EXPECT_EQ(pGraphics->GetControl(0)->GetDefaultValue(), 0.5) << "the first value stays default";
  EXPECT_TRUE(pGraphics->IsDirty());
}

TEST(PlugEditorLifetime, PlugInDeletesItsSurfaceAndControls) {
  struct Sentinel : IControl {
    Sentinel(IPlugBase* pPlug, bool* pGone) : IControl(pPlug, nullptr), mGone(pGone) {}
    ~Sentinel() override { *mGone = true; }
    bool Draw(IGraphics*) override { return false; }
    bool* mGone;
  };
  bool gone = false;
  {
    TestPlug plug;
    IGraphics* pGraphics = new IGraphics(&plug, 10, 10);
    pGraphics->AttachControl(new Sentinel(&plug, &gone));
    // From here the plug-in owns the surface and, through it, the sentinel, so leaving the block
    // must run the sentinel's destructor.
    plug.AttachGraphics(pGraphics);
  }
  EXPECT_TRUE(gone);
}

// The audio thread feeds and dirties controls while another thread greys,
// hides and moves them under the plug-in mutex and the GUI thread draws and
// clicks; run under ThreadSanitizer this shows the shared state race-free.
TEST_F(PlugEditorTest, AudioAndParameterThreadsMeetTheGuiWithoutLocks) {
  const IBitmap knob = Knob();
  const IBitmap red = Red();
  pGraphics->AttachControl(new IKnobMultiControl(&plug, 0, 0, kGain, &knob));
  pGraphics->AttachControl(new IBitmapControl(&plug, 30, 0, &red));
  Attach();
  std::thread audio([&] {
    for (int i = 0; i < 2000; ++i) {
      IMutexLock lock(&plug);
      pGraphics->SetControlFromPlug(0, (i % 100) / 100.0);
      pGraphics->SetAllControlsDirty();
    }
  });
  std::thread params([&] {
    for (int i = 0; i < 2000; ++i) {
      IMutexLock lock(&plug);
      IControl* pPicture = pGraphics->GetControl(1);
      pPicture->Hide(i % 3 == 0);
      pPicture->GrayOut(i % 2 == 0);
      pPicture->SetPosition(30 + i % 50, i % 40);
    }
  });
  IMouseMod left(true);
  for (int i = 0; i < 200; ++i) {
    pGraphics->Draw();
    // The result is discarded: the call only reads the dirty flags while the other threads write
    // them.
    pGraphics->IsDirty();
    pGraphics->OnMouseDown(35, 5, &left);
    pGraphics->OnMouseDrag(35, 2, &left);
    pGraphics->OnMouseUp(35, 2, &left);
  }
  audio.join();
  params.join();
  // The last round, i = 1999, moves the picture to 30 + 49, 39, and its 10 by 10 size puts the far
  // corner at 89, 49.
  EXPECT_EQ(pGraphics->GetControl(1)->GetRECT(), IRECT(79, 39, 89, 49));
}

}  // namespace
