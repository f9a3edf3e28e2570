#pragma once

#include "platform/winapi/WindowBehavior.h"

namespace winapi {

// Push buttons (one of them the default button), check boxes that toggle
// themselves when clicked, and group boxes, by the button type in the style.
// A click is a press and a release inside the button, or Space while it has
// the focus; it sends WM_COMMAND BN_CLICKED to the parent.
class ButtonBehavior : public WindowBehavior {
 public:
  static constexpr ATOM kAtom = 0xC001;

  ATOM Atom() const override { return kAtom; }
  const char* ClassName() const override { return "Button"; }
  LRESULT Handle(Window& window, UINT message, WPARAM wParam, LPARAM lParam) override;
  void Paint(const Window& window, WidgetPainter& painter, const gfx::Rect& area) const override;
  unsigned Code(const Window& window) const override;
  bool TransparentToMouse(const Window& window) const override;

  static bool IsPushButton(const Window& window);
  static bool IsCheckBox(const Window& window);

 private:
  void Click(Window& window);
  void Track(Window& window, LPARAM point);
  // Drawn as the default button: the focused push button, or the dialog's
  // default button while no other push button has the focus.
  static bool LooksDefault(const Window& window);

  bool mChecked = false;
  bool mTracking = false;
  bool mPressed = false;
};

}  // namespace winapi
