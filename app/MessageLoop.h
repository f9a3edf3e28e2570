#pragma once

// The program's message loop, until WM_QUIT. Thread messages go straight to
// DispatchMessageA. The main window's dialog manager sees every other
// message first; then the dialog the message's window belongs to (found by
// walking up from the window through its parents and owners to the first
// dialog that is no child window) gets its turn; whatever neither takes is
// translated and dispatched.
void RunMessageLoop();
