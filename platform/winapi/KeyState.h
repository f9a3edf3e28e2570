#pragma once

#include <string>

namespace winapi {

// The modifier keys held with a key or click, and the text a key types:
// what a key message carries beside its virtual-key code, kept with it in the
// queue so that it is read as it was when the key went down.
struct KeyState {
  bool shift = false;
  bool ctrl = false;
  bool alt = false;
  // UTF-8; empty for keys that type nothing.
  std::string text;
};

}  // namespace winapi
