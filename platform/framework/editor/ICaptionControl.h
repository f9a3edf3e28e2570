#pragma once

#include <string>

#include "platform/framework/editor/ITextControl.h"

// Shows its parameter's display text for the control's value (with a blank
// and the label when showParamLabel is set and the label is not empty). A
// left or right click prompts for the value: a parameter with display texts
// pops up a menu of them with the current one checked and takes the chosen
// one; any other opens the text entry.
class ICaptionControl : public ITextControl {
 public:
  ICaptionControl(IPlugBase* pPlug, const IRECT* pR, int paramIdx, const IText* pText,
                  bool showParamLabel = true);

  bool Draw(IGraphics* pGraphics) override;
  void OnMouseDown(int x, int y, IMouseMod* pMod) override;

  // The text drawn for the current value.
  std::string DisplayText() const;

 private:
  bool mShowParamLabel;
};
