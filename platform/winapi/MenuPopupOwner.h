#pragma once

#include "platform/winapi/WinTypes.h"

namespace winapi {

// Who opened a drop-down menu, and hears what the user does with it: the
// menu bar of a window, or (later) a pop-up menu opened by a program.
class MenuPopupOwner {
 public:
  virtual ~MenuPopupOwner() = default;

  virtual void OnMenuChoice(UINT id) = 0;
  // Escape.
  virtual void OnMenuDismissed() = 0;
  virtual void OnMenuPressOutside(POINT screen) = 0;
  // Left (-1) or Right (+1): to the neighbouring menu of a menu bar.
  virtual void OnMenuStep(int direction) = 0;
  // The pointer moved, anywhere on the screen.
  virtual void OnMenuPointer(POINT screen) = 0;
};

}  // namespace winapi
