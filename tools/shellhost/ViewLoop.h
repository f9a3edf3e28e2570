#pragma once

#include <chrono>
#include <functional>

namespace shellhost {

// The UI loop a host runs for a plug-in view that lives in an X11 window of
// its own: it waits on the view's descriptor and calls events when it is
// readable, and calls timer at the view's frame rate, all on this thread.
struct ViewLoop {
  std::function<int()> descriptor;
  int framesPerSecond = 25;
  std::function<void()> events;
  std::function<void()> timer;

  // Serves the view until done holds (checked between rounds) or timeout
  // passes; answers done's last answer.
  bool RunUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout) const;
};

}  // namespace shellhost
