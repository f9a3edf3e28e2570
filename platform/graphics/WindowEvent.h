#pragma once

#include <string>

namespace gfx {

// The keys a window reports by name; every other key is kOther, with its
// text (if it types one) in WindowEvent::text.
enum class Key {
  kNone,
  kEnter,
  kEscape,
  kBackspace,
  kDelete,
  kTab,
  kLeft,
  kRight,
  kUp,
  kDown,
  kHome,
  kEnd,
  kPageUp,
  kPageDown,
  kF1,
  kF2,
  kF3,
  kF4,
  kF5,
  kF6,
  kF7,
  kF8,
  kF9,
  kF10,
  kF11,
  kF12,
  kOther,
};

// One mouse or keyboard event of a window, in the window's pixels.
struct WindowEvent {
  enum class Kind {
    kButtonDown,
    kButtonUp,
    // Takes the place of the second press of a double click.
    kDoubleClick,
    kMotion,
    // A wheel step: wheel is +1 away from the user, -1 toward.
    kWheel,
    kKeyDown,
    // The user asked to close a top-level window (its close box).
    kCloseRequest,
  };

  Kind kind = Kind::kMotion;
  int x = 0;
  int y = 0;
  // The same point on the screen.
  int screenX = 0;
  int screenY = 0;
  // The button pressed or released; for motion and the wheel, the buttons held.
  bool left = false;
  bool right = false;
  bool shift = false;
  bool ctrl = false;
  bool alt = false;
  int wheel = 0;
  Key key = Key::kNone;
  // The character of a kOther key as shift (and caps lock) leave it, UTF-8,
  // with ctrl or alt held too (Alt+F reports "f"); empty for keys that type
  // nothing.
  std::string text;
};

}  // namespace gfx
