#pragma once

#include <string>

#include "platform/framework/editor/IKnobMultiControl.h"
#include "platform/framework/editor/IText.h"

// A knob that also writes its parameter's display text, followed by a blank
// and the parameter's label when showParamLabel is set and the label is not
// empty, in a text rectangle beside it. The control's area grows to cover the
// text; a click inside the text rectangle opens the text entry for the value,
// anywhere else the control is a knob.
class IKnobMultiControlText : public IKnobMultiControl {
 public:
  // Where the text goes. For kTextRight, with the knob's rectangle K and
  // size = the text size (halving toward zero):
  //   left = K.R + 2 + offset, right = K.L + 6 × size + 2 + offset,
  //   top = K.T + K.H() / 2 - (size + 4) / 2 + 2, bottom = top + size + 4.
  // For kTextBelow the text is centred under the knob, 6 × size wide:
  //   left = centre - 3 × size, right = centre + 3 × size,
  //   top = K.B + offset, bottom = top + size + 4.
  enum ETextPosition { kTextBelow, kTextRight };

  IKnobMultiControlText(IPlugBase* pPlug, int x, int y, int paramIdx, const IBitmap* pBitmap,
                        const IText* pText, bool showParamLabel = true,
                        ETextPosition textPosition = kTextBelow, int offset = 0);

  bool Draw(IGraphics* pGraphics) override;
  void OnMouseDown(int x, int y, IMouseMod* pMod) override;

  // Where the text stands now.
  IRECT GetTextRECT() const { return Relative(mTextOffset); }
  // The text drawn for the current value, e.g. "0.0 dB".
  std::string DisplayText() const;
  const IText* GetTextStyle() const override { return &mText; }

 private:
  IText mText;
  bool mShowParamLabel;
  IRECT mTextOffset;
};
