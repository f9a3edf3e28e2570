#pragma once

#include "platform/framework/editor/IControl.h"
#include "platform/framework/editor/IText.h"
#include "platform/framework/WDL_String.h"

// A line of text in a style, placed by the control's rectangle and drawn
// without clipping (see IGraphics::DrawIText; an inverted rectangle hangs the
// text from its top). Draws nothing, and answers false, while the text is
// empty. Takes no mouse input of its own.
class ITextControl : public IControl {
 public:
  ITextControl(IPlugBase* pPlug, const IRECT* pR, const IText* pText, const char* str = "");

  bool Draw(IGraphics* pGraphics) override;

  // Replaces the text; marks the control for redrawing only when it changed.
  // GUI thread.
  void SetTextFromPlug(const char* str);
  void ClearTextFromPlug() { SetTextFromPlug(""); }
  const char* GetTextString() const { return mStr.Get(); }
  const IText* GetTextStyle() const override { return &mText; }

 protected:
  IText mText;
  WDL_String mStr;
};
