/*
 * A text control whose string is rebuilt from its parameter's display text at every draw, and
 * whose left or right click opens the value prompt.
 */
#include "platform/framework/editor/ICaptionControl.h"

#include "platform/framework/editor/IGraphics.h"
#include "platform/framework/IPlugBase.h"

ICaptionControl::ICaptionControl(IPlugBase* pPlug, const IRECT* pR, int paramIdx,
                                 const IText* pText, bool showParamLabel)
    : ITextControl(pPlug, pR, pText), mShowParamLabel(showParamLabel) {
  // Set here because the text base class is built without a parameter index.
  mParamIdx = paramIdx;
}

std::string ICaptionControl::DisplayText() const { return ParamDisplayText(mShowParamLabel); }

bool ICaptionControl::Draw(IGraphics* pGraphics) {
  mStr.Set(DisplayText());
  return ITextControl::Draw(pGraphics);
}

void ICaptionControl::OnMouseDown(int /*x*/, int /*y*/, IMouseMod* pMod) {
  if (pMod && (pMod->L || pMod->R)) PromptUserInput();
}
