#pragma once

#include "platform/winapi/KeyState.h"
#include "platform/winapi/WinTypes.h"

namespace winapi {

class Window;

// The dialog manager's keyboard: Tab and Shift+Tab move the focus along the
// enabled, visible tab stops in template order, wrapping round; Enter sends
// WM_COMMAND (BN_CLICKED) from the focused push button, or else from the
// default button (IDOK when there is none); Escape sends IDCANCEL. A control
// that wants every key (an open combo box) gets them instead. A disabled
// button's Enter or Escape does nothing. A control's mnemonic letter, typed
// with Alt or where the focus takes no characters, clicks its button or
// ticks its check box, and moves the focus past a label to the control
// after it; Alt with a letter that no control has goes on to the menu bar.
class DialogNavigation {
 public:
  // IsDialogMessageA: false for messages of windows outside dialog.
  static bool Handle(Window& dialog, const MSG& message, const KeyState& keys);

 private:
  static bool OnKey(Window& dialog, const Window& target, WPARAM key, const KeyState& keys);
  static bool OnMnemonic(Window& dialog, const Window& target, const MSG& message);
  static void Activate(Window& dialog, Window& control);
  static void Tab(Window& dialog, bool backwards);
  static void Command(Window& dialog, int id);
};

}  // namespace winapi
