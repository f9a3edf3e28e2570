#pragma once

#include "platform/winapi/WindowBehavior.h"

namespace winapi {

// The mouse side of a pop-up that holds the mouse while it is open (an open
// list, a menu): the row under the pointer is hovered; releasing the button
// over a row chooses it once the pointer has been over a row or a button
// went down in the pop-up, so the release of the click that opened it
// chooses nothing; a press of either button outside goes to PressOutside.
// The right button chooses only where ChoosesWithRightButton says so.
class PopupBehavior : public WindowBehavior {
 public:
  bool IsPopup() const override { return true; }

 protected:
  // The row at x, y of the client area that can be chosen; -1 when none.
  virtual int RowAt(const Window& window, int x, int y) const = 0;
  virtual void Hover(Window& window, int row) = 0;
  virtual void Choose(Window& window, int row) = 0;
  virtual void PressOutside(Window& window, POINT screen) = 0;
  // Every move of the pointer, on the screen.
  virtual void PointerAt(Window& /*window*/, POINT /*screen*/) {}
  virtual bool ChoosesWithRightButton() const { return false; }

  // True when the message was a mouse message, which it then handles.
  bool HandleMouse(Window& window, UINT message, LPARAM lParam);

 private:
  bool mArmed = false;
};

}  // namespace winapi
