/*
 * Draws a stored string in a copied text style and redraws only when the string really changes.
 */
#include "platform/framework/editor/ITextControl.h"

#include <cstring>

#include "platform/framework/editor/IGraphics.h"

// A null style falls back to the default IText.
ITextControl::ITextControl(IPlugBase* pPlug, const IRECT* pR, const IText* pText, const char* str)
    : IControl(pPlug, pR), mText(pText ? *pText : IText()), mStr(str) {}

bool ITextControl::Draw(IGraphics* pGraphics) {
  if (mStr.Empty()) return false;
  const IRECT rect = GetRECT();
  return pGraphics->DrawIText(&mText, mStr.Get(), &rect);
}

void ITextControl::SetTextFromPlug(const char* str) {
  // A null str compares as "", so clearing an already empty text leaves the control as it is.
  if (std::strcmp(mStr.Get(), str ? str : "") == 0) return;
  mStr.Set(str);
  SetDirty(false);
}
