#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/graphics/Rect.h"
#include "platform/graphics/Surface.h"
#include "platform/graphics/WindowEvent.h"

namespace gfx {

// How a window is made.
struct WindowOptions {
  enum class Kind {
    // A child of parent (when given, as an XEmbed client) or a top-level
    // window with a title and a close box.
    kNormal,
    // A borderless window the window manager leaves alone (a menu, an entry
    // field), at x, y on the screen; it takes the pointer and the keyboard
    // for as long as it is open, so clicks elsewhere come to it too.
    kPopup,
    // A top-level window of a dialog, kept above transientFor, also once
    // that is shown again or raised.
    kDialog,
  };

  Kind kind = Kind::kNormal;
  // XID of the parent window; 0 for a top-level window.
  unsigned long parent = 0;
  // XID of the window a dialog belongs to; 0 for none.
  unsigned long transientFor = 0;
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  std::string title;
  // False for a window that takes no keys: they go on to the window it
  // lies in, as an editor leaves them to its host's window and its menu bar.
  bool keyboard = true;
};

// A window on the X display that shows a surface and reports the mouse and
// the keyboard. Each window has a display connection of its own, so it can
// be opened and closed without regard to any other, and it serves one thread:
// every call, and every event callback, belongs to the thread that opened it.
// Xlib's thread support is not needed for that and not relied on.
//
// The window keeps what it was last shown, in the display's pixel format,
// and repaints exposed parts from it by itself. A dialog window takes the
// keyboard focus when it appears.
class X11Window {
 public:
  using EventHandler = std::function<void(const WindowEvent&)>;

  // The whole surface is black until the first Show. Null, with the reason in
  // *pError, when the display cannot be opened, the visual is not 24- or
  // 32-bit TrueColor, or the parent does not exist.
  static std::unique_ptr<X11Window> Open(const WindowOptions& options,
                                         std::string* pError = nullptr);
  ~X11Window();

  X11Window(const X11Window&) = delete;
  X11Window& operator=(const X11Window&) = delete;

  unsigned long Id() const;
  int Width() const;
  int Height() const;
  // The display connection's file descriptor: readable when events may wait.
  int Fd() const;

  // Copies area of surface (which has the window's size; other sizes are
  // clipped to both) to the window and flushes it to the display.
  void Show(const Surface& surface, const Rect& area);

  // Reads every event that has arrived and reports the mouse and keyboard
  // ones to handler; repaints and embedding messages are served here. May be
  // called again from inside handler.
  void PollEvents(const EventHandler& handler);
  // Waits until events arrive or timeoutMs milliseconds pass; true when
  // events are waiting.
  bool WaitForEvents(int timeoutMs);

  // Hands back the pointer that a button press on this window holds, so
  // that a pop-up opened from the press can take it.
  void ReleasePointer();
  // Window pixels to screen pixels.
  void ToScreen(int x, int y, int* pScreenX, int* pScreenY) const;
  // The whole screen, 0, 0 at its top-left.
  Rect ScreenBounds() const;
  // The top-level window this one lies in (itself when top-level).
  unsigned long TopLevelId() const;
  // False while nobody can see the window: it, or a window it lies in, is
  // unmapped, or other windows cover it whole. Kept up to date by
  // PollEvents; a window that shows again has its exposed parts repainted
  // from what it was last shown.
  bool IsVisible() const;
  // True once the user asked to close a top-level window.
  bool CloseRequested() const;
  // Waits until the display has handled everything sent so far.
  void Sync();

 private:
  struct State;
  explicit X11Window(std::unique_ptr<State> state);

  std::unique_ptr<State> mState;
};

}  // namespace gfx
