/*
 * Checks a switch drawn from a two-frame strip: left clicks toggle its parameter and the frame
 * drawn, and a right click offers the parameter's values in a menu and applies the choice.
 */
#include <gtest/gtest.h>

#include "EditorTestKit.h"
#include "platform/framework/editor/ISwitchControl.h"

namespace {

// A switch of the two-frame test strip (10 × 10) on High Gain stage, at 0, 0.
class SwitchTest : public ::testing::Test, public EditorFixture {
 protected:
  void SetUp() override {
    const IBitmap strip = Switch();
    pSwitch = new ISwitchControl(&plug, 0, 0, kHighGainStage, &strip);
    pGraphics->AttachControl(pSwitch);
    Attach();
  }
  int DrawnFrame() {
    pGraphics->Draw();
    // The centre pixel's red channel is compared with a frame index, so the strip's frames must
    // differ there.
    return pGraphics->GetDrawBitmap().GetPixel(5, 5).r;
  }
  ISwitchControl* pSwitch = nullptr;
};

TEST_F(SwitchTest, LeftClickToggles) {
  EXPECT_EQ(pSwitch->GetRECT(), IRECT(0, 0, 10, 10));
  EXPECT_EQ(DrawnFrame(), 1) << "on by default";
  for (double expected : {0.0, 1.0, 0.0}) {
    Click(5, 5);
    EXPECT_EQ(plug.GetParam(kHighGainStage)->Value(), expected);
    EXPECT_EQ(DrawnFrame(), static_cast<int>(expected));
  }
  EXPECT_EQ(plug.mEdits.size(), 9u) << "begin, perform and end per click";
}

TEST_F(SwitchTest, RightClickPromptsWithTheValues) {
  // The fake dialogs answer the menu with item 0, which is off.
  dialogs.mMenuChoice = 0;
  Click(5, 5, IMouseMod(false, true));
  EXPECT_EQ(dialogs.mMenuTexts, (std::vector<std::string>{"off", "on"}));
  EXPECT_EQ(dialogs.mMenuChecks, (std::vector<bool>{false, true}));
  EXPECT_EQ(plug.GetParam(kHighGainStage)->Value(), 0.0);
  EXPECT_EQ(DrawnFrame(), 0);
}

}  // namespace
