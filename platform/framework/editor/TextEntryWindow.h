#pragma once

#include <string>

#include "platform/framework/editor/IText.h"
#include "platform/framework/editor/ModalWindow.h"
#include "platform/framework/editor/TextField.h"
#include "platform/graphics/Font.h"

// A one-line edit field in a borderless window over a control, in the
// control's font and its text-entry colours. It opens with the whole text
// selected. Enter accepts; Escape or a press outside the field cancels.
class TextEntryWindow : public ModalWindow {
 public:
  static constexpr int kMinWidth = 40;

  // area: where the field goes, in screen pixels.
  TextEntryWindow(const gfx::Rect& area, const std::string& text, const IText& style, Idle idle);

  // True with the text in *pText when accepted.
  bool Run(std::string* pText);

 private:
  void Paint(gfx::Surface& surface) override;
  void OnEvent(const gfx::WindowEvent& event) override;
  void Close(bool accepted);

  gfx::Rect mPlace;
  TextField mField;
  gfx::Font mFont;
  gfx::Color mBackground;
  gfx::Color mForeground;
  int mScroll = 0;
  bool mAccepted = false;
};
