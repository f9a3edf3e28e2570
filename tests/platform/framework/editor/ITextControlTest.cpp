/*
 * Checks that a text control draws nothing for an empty string, also after its text is cleared,
 * and is marked dirty only when it gets a different text.
 */
#include <gtest/gtest.h>

#include "EditorTestKit.h"
#include "platform/framework/editor/ITextControl.h"

namespace {

class TextControlTest : public ::testing::Test, public EditorFixture {};

TEST_F(TextControlTest, EmptyTextDrawsNothing) {
  const IRECT rect(0, 0, 100, 20);
  ITextControl* pText = new ITextControl(&plug, &rect, nullptr, "");
  pGraphics->AttachControl(pText);
  EXPECT_FALSE(pText->Draw(pGraphics));
  pText->SetTextFromPlug("Default");
  EXPECT_TRUE(pText->Draw(pGraphics));
  pText->ClearTextFromPlug();
  pGraphics->Draw();
  // Each pixel along the middle row must stay fully transparent once the cleared text is drawn.
  for (int x = 0; x < 100; ++x) ASSERT_EQ(pGraphics->GetDrawBitmap().GetPixel(x, 10).a, 0) << x;
}

TEST_F(TextControlTest, OnlyANewTextNeedsARedraw) {
  const IRECT rect(0, 0, 100, 20);
  ITextControl* pText = new ITextControl(&plug, &rect, nullptr, "Default");
  pGraphics->AttachControl(pText);
  // Drawing clears the dirty state before the same text is set again.
  pGraphics->Draw();
  pText->SetTextFromPlug("Default");
  EXPECT_FALSE(pText->IsDirty());
  pText->SetTextFromPlug("Crunch 800");
  EXPECT_TRUE(pText->IsDirty());
  EXPECT_STREQ(pText->GetTextString(), "Crunch 800");
}

}  // namespace
