#pragma once

typedef struct _XDisplay Display;

namespace gfx {

// Xlib's default error handler ends the process. A window of ours must not
// take a host down because the host destroyed its parent first, nor because
// another program's window went away while we looked at it, so every call of
// ours that talks to the display runs inside a trap, whose handler records
// the error instead.
//
// The handler is process-wide and the host has its own. Traps nest, on one
// thread and across threads: the first to open puts the recording handler
// in place and the last to close gives back the handler it found, once. An
// error that reaches the handler on a thread that is in no trap is the
// host's, and goes to the host's handler.
class X11ErrorTrap {
 public:
  // display: when given, the trap waits for the server's answers to what was
  // sent before it closes, so that no error of ours comes in after it.
  explicit X11ErrorTrap(Display* display = nullptr);
  ~X11ErrorTrap();
  X11ErrorTrap(const X11ErrorTrap&) = delete;
  X11ErrorTrap& operator=(const X11ErrorTrap&) = delete;

  // The code of the last error that the calling thread met inside a trap
  // since ClearError; 0 when none.
  static int LastError();
  static void ClearError();

 private:
  Display* mDisplay;
};

}  // namespace gfx
