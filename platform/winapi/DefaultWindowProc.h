#pragma once

#include "platform/winapi/WinTypes.h"

namespace winapi {

class Window;

// What a window does with a message its class leaves alone (DefWindowProc):
// its text, the close box, the menu bar, and messages a child passes up.
LRESULT DefaultWindowProc(Window& window, UINT message, WPARAM wParam, LPARAM lParam);

// The common ends of a control's procedure: notifying its parent with
// WM_COMMAND, and the parts of its state it shares.
void NotifyParent(Window& control, WORD code);

}  // namespace winapi
