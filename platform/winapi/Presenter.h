#pragma once

#include <poll.h>

#include <string>
#include <vector>

#include "platform/winapi/WinTypes.h"

namespace winapi {

class Window;

// What shows the model on a display and brings the user's input back. The
// model only marks what changed (and says when a window leaves the screen);
// the message loop asks the presenter to bring the display up to date
// before it waits, and waits on its descriptors. Without one the model runs
// headless.
class Presenter {
 public:
  virtual ~Presenter() = default;

  virtual RECT Screen() = 0;
  // Opens, places, repaints and closes windows to match the model.
  virtual void Update() = 0;
  // Takes a top-level window off the screen at once: hidden or destroyed,
  // a window must not linger until the loop next waits.
  virtual void Hide(HWND window) = 0;
  // Adds the descriptors to wait on; true when events have arrived already,
  // so that the loop must not wait.
  virtual bool CollectWaits(std::vector<pollfd>& waits) = 0;
  // Hands every event that has arrived to the model as input.
  virtual void ServeEvents() = 0;
  // A top-level window of another program by title (case not regarded);
  // 0 when none.
  virtual unsigned long FindForeignWindow(const std::string& title) = 0;
  virtual bool ActivateForeignWindow(unsigned long native) = 0;
  // Where another program's or library's window is on the screen; false
  // when it is gone.
  virtual bool ForeignRect(unsigned long native, RECT* pRect) = 0;
  // Raises one of our windows and gives it the keyboard.
  virtual void Raise(const Window& window) = 0;
};

}  // namespace winapi
