/*
 * Checks ICaptionControl on the ToneStack Type enum. A click pops up the values with the current
 * one checked, and the chosen item sets the parameter with begin, perform and end reported to the
 * host. A dismissed or out-of-range choice changes nothing. Drawing leaves ink in the rectangle,
 * and the label is shown when asked for.
 */
#include <gtest/gtest.h>

#include "EditorTestKit.h"
#include "platform/framework/editor/ICaptionControl.h"

namespace {

// A caption of ToneStack Type ("Type F", "Type M", "Type MS", "Type V", "None").
class CaptionTest : public ::testing::Test, public EditorFixture {
 protected:
  void SetUp() override {
    const IRECT rect(20, 10, 80, 24);
    const IText style(12);
    // The final false shows the value without its label; the test at the end passes true for the
    // labelled form.
    pCaption = new ICaptionControl(&plug, &rect, kToneStackType, &style, false);
    pGraphics->AttachControl(pCaption);
    // The control is added first and the surface then handed to the plug-in, which owns it from
    // here on.
    Attach();
  }
  ICaptionControl* pCaption = nullptr;
};

TEST_F(CaptionTest, ClickPopsUpTheValuesAndSetsTheChosenOne) {
  EXPECT_EQ(pCaption->DisplayText(), "Type F");
  // Choice 3 is "Type V", so the value becomes 3.0 and the host hears about index 6.
  dialogs.mMenuChoice = 3;
  Click(30, 15);
  EXPECT_EQ(dialogs.mMenuTexts,
            (std::vector<std::string>{"Type F", "Type M", "Type MS", "Type V", "None"}));
  // The check mark sits on the current value, 0.
  EXPECT_EQ(dialogs.mMenuChecks, (std::vector<bool>{true, false, false, false, false}));
  EXPECT_EQ(dialogs.mMenuAnchor, IRECT(20, 10, 80, 24));
  EXPECT_EQ(plug.GetParam(kToneStackType)->Value(), 3.0);
  EXPECT_EQ(pCaption->DisplayText(), "Type V");
  EXPECT_EQ(plug.mEdits, (std::vector<std::string>{"begin 6", "perform 6", "end 6"}));
  EXPECT_EQ(plug.mChanges.back(), kToneStackType);
}

TEST_F(CaptionTest, DismissedMenuChangesNothing) {
  // -1 dismisses the menu, and 5 lies past the five items, so neither counts as a choice.
  for (int choice : {-1, 5}) {
    dialogs.mMenuChoice = choice;
    Click(30, 15);
    EXPECT_EQ(plug.GetParam(kToneStackType)->Value(), 0.0) << choice;
  }
  EXPECT_EQ(dialogs.mMenus, 2);
}

TEST_F(CaptionTest, DrawsTheTextAndOptionallyTheLabel) {
  pGraphics->Draw();
  const gfx::Surface& drawn = pGraphics->GetDrawBitmap();
  int inked = 0;
  for (int y = 10; y < 24; ++y) {
    // Counts the pixels in the caption rectangle with non-zero alpha.
    for (int x = 20; x < 80; ++x) inked += drawn.GetPixel(x, y).a > 0;
  }
  EXPECT_GT(inked, 20);

  const IRECT rect(0, 0, 60, 14);
  ICaptionControl labelled(&plug, &rect, kMicAngle, nullptr, true);
  // Normalised 1.0 is the maximum, 45, shown with one decimal followed by the label.
  labelled.SetValueFromPlug(1.0);
  EXPECT_EQ(labelled.DisplayText(), "45.0 deg.");
}

}  // namespace
