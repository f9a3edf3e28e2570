/*
 * A knob with its parameter's display text below it or to its right. The constructor places the
 * text from the knob's frame and the font size and grows the control's area to cover both. It then
 * keeps the knob and the text as offsets inside that area. Draw draws the frame, then the text. A
 * press on the text prompts for a value; any other press goes to the knob.
 */
#include "platform/framework/editor/IKnobMultiControlText.h"

#include "platform/framework/editor/IGraphics.h"

namespace {

IRECT TextRect(const IRECT& knob, int size, IKnobMultiControlText::ETextPosition position,
               int offset) {
  if (position == IKnobMultiControlText::kTextRight) {
    const int top = knob.T + knob.H() / 2 - (size + 4) / 2 + 2;
    return IRECT(knob.R + 2 + offset, top, knob.L + 6 * size + 2 + offset, top + size + 4);
  }
  // Below the knob, the text is 6 × size wide and centred. For example, with a knob of 0, 0, 40,
  // 40, size 12 and offset 5, the text rectangle is -16, 45, 56, 61.
  const int centre = (knob.L + knob.R) / 2;
  const int top = knob.B + offset;
  return IRECT(centre - 3 * size, top, centre + 3 * size, top + size + 4);
}

}  // namespace

IKnobMultiControlText::IKnobMultiControlText(IPlugBase* pPlug, int x, int y, int paramIdx,
                                             const IBitmap* pBitmap, const IText* pText,
                                             bool showParamLabel, ETextPosition textPosition,
                                             int offset)
    : IKnobMultiControl(pPlug, x, y, paramIdx, pBitmap),
      mText(pText ? *pText : IText()),
      mShowParamLabel(showParamLabel) {
  const IRECT knob = GetKnobRECT();
  const IRECT text = TextRect(knob, mText.mSize, textPosition, offset);
  const IRECT area = knob.Union(text);
  // The area is set before the offsets are taken, so both offsets are measured within the widened
  // area.
  SetRECT(area);
  SetKnobOffset(OffsetOf(knob));
  mTextOffset = OffsetOf(text);
}

std::string IKnobMultiControlText::DisplayText() const { return ParamDisplayText(mShowParamLabel); }

bool IKnobMultiControlText::Draw(IGraphics* pGraphics) {
  const bool knobDrawn = IKnobMultiControl::Draw(pGraphics);
  const IRECT textRect = GetTextRECT();
  const std::string text = DisplayText();
  // An empty display text skips drawing. The result is true if either the knob or the text drew.
  const bool textDrawn = !text.empty() && pGraphics->DrawIText(&mText, text.c_str(), &textRect);
  return knobDrawn || textDrawn;
}

void IKnobMultiControlText::OnMouseDown(int x, int y, IMouseMod* pMod) {
  const IRECT textRect = GetTextRECT();
  // Any press on the text, left or right, prompts for a value instead of going to the knob.
  if (textRect.Contains(x, y)) {
    PromptUserInput(&textRect);
    return;
  }
  IKnobMultiControl::OnMouseDown(x, y, pMod);
}
