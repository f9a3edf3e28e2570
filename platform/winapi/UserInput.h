#pragma once

#include "platform/winapi/KeyState.h"
#include "platform/winapi/WinTypes.h"

namespace winapi {

class Window;

// The user's mouse and keyboard as they come into the model, from a display
// or from a simulated user, on a top-level window. Each is queued and routed
// when the thread's queue takes it, as Windows does: a press or release goes
// to the window holding the mouse capture (an open list or menu, a held
// button), else to the control under the pointer (labels and group boxes let
// it through, a disabled window takes nothing), or to the menu bar; a key
// goes to an open list or menu (to the focus inside a pop-up that has one),
// else to the focus. A window that does not
// take input (disabled by a modal dialog, hidden) gets nothing.
class UserInput {
 public:
  // kDown, kDoubleClick (the second press of one) and kUp: the left
  // button; kRightDown and kRightUp: the right.
  enum class Mouse { kMove, kDown, kDoubleClick, kUp, kRightDown, kRightUp, kWheel };

  // x, y in the window's pixels: 0, 0 is its top-left, above the menu bar.
  static void MouseAt(HWND topLevel, Mouse action, int x, int y, int wheelSteps = 0);
  static void Key(HWND topLevel, WPARAM key, const KeyState& keys);
  // The close box.
  static void Close(HWND topLevel);

 private:
  static void RouteMouse(HWND topLevel, Mouse action, int x, int y, int wheelSteps);
  static void RouteKey(HWND topLevel, WPARAM key, const KeyState& keys);
  static Window* WindowAt(Window& container, POINT screen);
};

}  // namespace winapi
