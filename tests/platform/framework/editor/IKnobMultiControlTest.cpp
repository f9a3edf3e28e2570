/*
 * Tests the plain multi-frame knob and the knob with value text on a fixture editor. Each fixture
 * attaches one knob before Attach(), then drives it through pGraphics calls (value pushes, drags,
 * wheel, clicks, draws). Each test checks the control's value and, where an edit is made, the
 * plug's parameter too. Text prompts go to the fixture's scripted dialogs: mTypedText is the
 * answer given, an unset one acts as a cancel, and mTextPrompts counts each prompt.
 */
#include <gtest/gtest.h>

#include "EditorTestKit.h"
#include "platform/framework/editor/IKnobMultiControl.h"
#include "platform/framework/editor/IKnobMultiControlText.h"

namespace {

// A knob of the 100-frame test strip (20 × 40 frames) on Gain, at 0, 0.
class KnobTest : public ::testing::Test, public EditorFixture {
 protected:
  // Only one control is attached, so index 0 in later SetControlFromPlug calls is this knob.
  void SetUp() override {
    const IBitmap knob = Knob();
    pKnob = new IKnobMultiControl(&plug, 0, 0, kGain, &knob);
    pGraphics->AttachControl(pKnob);
    Attach();
  }
  IKnobMultiControl* pKnob = nullptr;
};

// The rows imply frame = round(value × 99) over frames 0..99: 0.006 × 99 = 0.594 gives frame 1,
// 0.994 × 99 = 98.406 gives 98, and 0.996 gives 98.604, so 99. Each row is also drawn, and the
// strip's frame colour is checked at the knob's centre.
TEST_F(KnobTest, FrameIsRoundedFromTheValue) {
  struct Row {
    double value;
    int frame;
  };
  const Row rows[] = {{0.0, 0},  {0.004, 0},  {0.006, 1},  {0.25, 25},
                      {0.5, 50}, {0.994, 98}, {0.996, 99}, {1.0, 99}};
  for (const Row& row : rows) {
    pGraphics->SetControlFromPlug(0, row.value);
    EXPECT_EQ(pKnob->Frame(), row.frame) << row.value;
    pGraphics->Draw();
    EXPECT_EQ(pGraphics->GetDrawBitmap().GetPixel(10, 20), FrameNumberColor(row.frame))
        << row.value;
  }
}

TEST_F(KnobTest, DragChangesTheValueByMovementOverHeightAndGearing) {
  struct Row {
    const char* what;
    double start;
    int dy;
    IMouseMod mod;
    double expected;
  };
  // The test knob is 40 pixels high; at gearing 4 a full sweep takes 160.
  const Row rows[] = {
      {"full sweep upward", 0.0, -160, IMouseMod(true), 1.0},
      {"half sweep downward", 1.0, 80, IMouseMod(true), 0.5},
      {"ctrl gears ten times finer", 0.0, -160, IMouseMod(true, false, false, true), 0.1},
      {"shift gears ten times finer", 0.5, 160, IMouseMod(true, false, true), 0.4},
      {"stops at the top", 0.9, -100, IMouseMod(true), 1.0},
      {"stops at the bottom", 0.1, 100, IMouseMod(true), 0.0},
  };
  // Worked rows: a change is −dy / (40 × 4), so −160 pixels adds 1.0. With shift or ctrl the
  // divisor is ten times larger, so 0.5 + 160 / 1600 down gives 0.4. From 0.9, 100 pixels up would
  // reach 1.525, which is clamped to 1.0.
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    pGraphics->SetControlFromPlug(0, row.start);
    DragVertically(10, 20, row.dy, row.mod);
    EXPECT_NEAR(pKnob->GetValue(), row.expected, 1e-9);
    EXPECT_NEAR(plug.Normalized(kGain), row.expected, 1e-9) << "the parameter follows";
  }
}

TEST_F(KnobTest, WheelStepsByOneHundredthOrOneThousandth) {
  struct Row {
    float steps;
    IMouseMod mod;
    double expected;
  };
  const Row rows[] = {{1.0f, IMouseMod(), 0.51},
                      {-3.0f, IMouseMod(), 0.47},
                      {1.0f, IMouseMod(false, false, false, true), 0.501},
                      {-2.0f, IMouseMod(false, false, true), 0.498}};
  // Each step is 0.01, or 0.001 with shift or ctrl: −2 × 0.001 from 0.5 gives 0.498. The value is
  // reset to 0.5 before each row, so rows do not add up.
  for (const Row& row : rows) {
    pGraphics->SetControlFromPlug(0, 0.5);
    IMouseMod mod = row.mod;
    pGraphics->OnMouseWheel(10, 20, &mod, row.steps);
    EXPECT_NEAR(pKnob->GetValue(), row.expected, 1e-9) << row.steps;
  }
}

TEST_F(KnobTest, DoubleClickReturnsToTheFirstValueFromThePlugIn) {
  const double first = pKnob->GetValue();
  EXPECT_EQ(first, 0.5) << "Gain 5 of 0..10, pushed by AttachGraphics";
  pGraphics->SetControlFromPlug(0, 0.9);
  // A drag of 40 pixels down from 0.9 leaves about 0.65, so the double click must undo both this
  // drag and the value pushed from the plug-in.
  DragVertically(10, 20, 40);
  IMouseMod left(true);
  pGraphics->OnMouseDblClick(10, 20, &left);
  EXPECT_EQ(pKnob->GetValue(), first);
  EXPECT_EQ(plug.Normalized(kGain), first);
}

// The prompt shows the value without its label over the knob's 20 × 40 area, and the typed "7.5"
// is read in parameter units, giving normalised 0.75 on the 0..10 range.
TEST_F(KnobTest, RightClickPromptsForAValue) {
  dialogs.mTypedText = "7.5";
  Click(10, 20, IMouseMod(false, true));
  EXPECT_EQ(dialogs.mTextPrompts, 1);
  EXPECT_EQ(dialogs.mTextShown, "5.0");
  EXPECT_EQ(dialogs.mTextArea, IRECT(0, 0, 20, 40));
  EXPECT_EQ(plug.GetParam(kGain)->Value(), 7.5);
  EXPECT_EQ(pKnob->GetValue(), 0.75);

  dialogs.mTypedText = "loud";
  Click(10, 20, IMouseMod(false, true));
  dialogs.mTypedText.reset();
  Click(10, 20, IMouseMod(false, true));
  EXPECT_EQ(plug.GetParam(kGain)->Value(), 7.5) << "unreadable or cancelled entry";

  // A left click alone changes nothing.
  Click(10, 20);
  // Three prompts means the two right clicks with "loud" and with no answer each prompted, and the
  // final left click did not.
  EXPECT_EQ(dialogs.mTextPrompts, 3);
  EXPECT_EQ(plug.GetParam(kGain)->Value(), 7.5);
}

// ---- Knob with value text

struct TextRectRow {
  int left, top, size;
  IRECT text, control;
};

class KnobTextRectTest : public ::testing::TestWithParam<TextRectRow> {};

// In every row the text starts 34 pixels right of the knob's left edge. The control spans from the
// knob's corner to the text's right edge, down to the 32-pixel knob's bottom, and it is also the
// click target.
TEST_P(KnobTextRectTest, TextToTheRightFollowsTheRectangleRule) {
  const TextRectRow& row = GetParam();
  TestPlug plug;
  IGraphics graphics(&plug, 728, 609);
  graphics.SetResourcePath(SourceImages());
  const IBitmap flatKnob = graphics.LoadIBitmap(102, "resources/img/flat-knob.png", 100);
  const IText style(row.size);
  IKnobMultiControlText knob(&plug, row.left, row.top, kInput, &flatKnob, &style, true,
                             IKnobMultiControlText::kTextRight, 0);
  EXPECT_EQ(knob.GetTextRECT(), row.text);
  EXPECT_EQ(knob.GetRECT(), row.control);
  EXPECT_EQ(knob.GetTargetRECT(), row.control);
  EXPECT_EQ(knob.GetKnobRECT(), IRECT(row.left, row.top, row.left + 32, row.top + 32));
}

INSTANTIATE_TEST_SUITE_P(
    EditorKnobs, KnobTextRectTest,
    ::testing::Values(TextRectRow{504, 4, 12, {538, 14, 578, 30}, {504, 4, 578, 36}},
                      TextRectRow{646, 4, 12, {680, 14, 720, 30}, {646, 4, 720, 36}},
                      TextRectRow{504, 4, 10, {538, 15, 566, 29}, {504, 4, 566, 36}},
                      TextRectRow{646, 4, 10, {680, 15, 708, 29}, {646, 4, 708, 36}}));

// An Input knob (-30..15 dB) of the test strip with its text to the right.
class KnobTextTest : public ::testing::Test, public EditorFixture {
 protected:
  void SetUp() override {
    const IBitmap knob = Knob();
    const IText style(12);
    pKnob = new IKnobMultiControlText(&plug, 0, 0, kInput, &knob, &style, true,
                                      IKnobMultiControlText::kTextRight);
    pGraphics->AttachControl(pKnob);
    Attach();
  }
  IKnobMultiControlText* pKnob = nullptr;
};

TEST_F(KnobTextTest, ShowsTheDisplayTextAndLabel) {
  EXPECT_EQ(pKnob->DisplayText(), "0.0 dB");
  pGraphics->SetControlFromPlug(0, 1.0);
  EXPECT_EQ(pKnob->DisplayText(), "15.0 dB");

  const IBitmap knob = Knob();
  const IText style(12);
  IKnobMultiControlText unlabelled(&plug, 0, 0, kInput, &knob, &style, false);
  unlabelled.SetValueFromPlug(0.0);
  EXPECT_EQ(unlabelled.DisplayText(), "-30.0");
}

// The default 0 dB sits at 30/45 of the −30..15 range, and 99 × 2/3 rounds to frame 66. Ink is
// counted through the alpha channel, so any glyph pixels inside the text area count.
TEST_F(KnobTextTest, TextIsDrawnBesideTheKnob) {
  pGraphics->Draw();
  const gfx::Surface& drawn = pGraphics->GetDrawBitmap();
  const IRECT text = pKnob->GetTextRECT();
  int inked = 0;
  for (int y = text.T; y < text.B; ++y) {
    for (int x = text.L; x < text.R; ++x) inked += drawn.GetPixel(x, y).a > 0;
  }
  EXPECT_GT(inked, 20);
  EXPECT_EQ(drawn.GetPixel(10, 20), FrameNumberColor(66)) << "the knob at 30/45 of its range";
}

// The prompt shows the value without the "dB" label, and typing "−6" sets the parameter in dB.
TEST_F(KnobTextTest, ClickInTheTextOpensTextEntryThereOnly) {
  const IRECT text = pKnob->GetTextRECT();
  dialogs.mTypedText = "-6";
  Click(text.L + 1, text.T + 1);
  EXPECT_EQ(dialogs.mTextPrompts, 1);
  EXPECT_EQ(dialogs.mTextArea, text);
  EXPECT_EQ(dialogs.mTextShown, "0.0");
  EXPECT_EQ(plug.GetParam(kInput)->Value(), -6.0);

  Click(10, 20);
  EXPECT_EQ(dialogs.mTextPrompts, 1) << "a left click on the knob itself";

  // The text area moves with the control.
  pKnob->SetPosition(100, 50);
  // The text rectangle was read before the move, so the click is shifted by the same 100, 50
  // offset.
  Click(text.L + 1 + 100, text.T + 1 + 50);
  EXPECT_EQ(dialogs.mTextPrompts, 2);
  EXPECT_EQ(dialogs.mTextArea, text.Shifted(100, 50));
}

}  // namespace
