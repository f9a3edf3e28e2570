#pragma once

#include <string>

#include "platform/graphics/Color.h"
#include "platform/winapi/Look.h"
#include "platform/winapi/TextField.h"
#include "platform/winapi/WindowBehavior.h"

namespace winapi {

// A one-line edit control: it takes the characters typed while it has the
// focus, Backspace and Delete, and moves its caret with Left, Right, Home
// and End; the text scrolls to keep the caret in view. A click gives it the
// focus. EM_SETSEL selects the whole text (0, -1) or nothing (any other
// range: our field selects all or nothing). Its window text is the text;
// each change of it is told to the parent with EN_CHANGE.
class EditBehavior : public WindowBehavior {
 public:
  static constexpr ATOM kAtom = 0xC005;

  explicit EditBehavior(const std::string& text) : mField(text) {}

  ATOM Atom() const override { return kAtom; }
  const char* ClassName() const override { return "Edit"; }
  LRESULT Handle(Window& window, UINT message, WPARAM wParam, LPARAM lParam) override;
  void Paint(const Window& window, WidgetPainter& painter, const gfx::Rect& area) const override;
  unsigned Code(const Window& window) const override;

  // The colours of the field and its text; the Look's unless set.
  void SetColors(gfx::Color background, gfx::Color text);

 private:
  // After the field changed: the window's text and picture follow it.
  void Changed(Window& window);

  TextField mField;
  gfx::Color mBackground = Look::kField;
  gfx::Color mText = Look::kText;
  // How far the text is scrolled left, kept by painting.
  mutable int mScroll = 0;
};

}  // namespace winapi
