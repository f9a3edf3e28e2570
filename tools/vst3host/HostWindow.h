#pragma once

#include <memory>
#include <string>

#include "tools/vst3host/Image.h"

namespace vst3host {

// The host's own top-level X11 window, which a plug-in editor is embedded
// in. It has a display connection of its own and asks for no events, so it
// needs no serving; the editor inside serves itself through the run loop.
class HostWindow {
 public:
  // Throws HostError when there is no display.
  HostWindow(int width, int height, const std::string& title);
  ~HostWindow();
  HostWindow(const HostWindow&) = delete;
  HostWindow& operator=(const HostWindow&) = delete;

  // The window's XID, what attached() takes as the parent.
  unsigned long Id() const;
  void Resize(int width, int height);
  int Width() const;
  int Height() const;
  // The window's top-left corner on the screen.
  void ScreenPosition(int* pX, int* pY) const;
  // What the screen shows in the window, children included.
  Image Screenshot() const;
  // Waits until the display has handled everything asked of it.
  void Sync() const;

 private:
  struct State;
  std::unique_ptr<State> mState;
};

}  // namespace vst3host
