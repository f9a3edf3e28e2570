/*
 * Serves a view on one thread: the timer fires at most once per frame period, and between ticks
 * the loop blocks in poll on the view's descriptor, calling events when it turns readable.
 */
#include "tools/shellhost/ViewLoop.h"

#include <poll.h>

#include <algorithm>

namespace shellhost {

bool ViewLoop::RunUntil(const std::function<bool()>& done,
                        std::chrono::milliseconds timeout) const {
  using Clock = std::chrono::steady_clock;
  const auto end = Clock::now() + timeout;
  // A frame rate of zero or below counts as 1; at 25 fps the period is 40 ms.
  const auto period = std::chrono::milliseconds(1000 / std::max(framesPerSecond, 1));
  auto nextTimer = Clock::now();
  while (!done()) {
    const auto now = Clock::now();
    if (now >= end) return done();
    if (now >= nextTimer) {
      timer();
      nextTimer = now + period;
    }
    const auto wait = std::chrono::duration_cast<std::chrono::milliseconds>(
        std::min(nextTimer, end) - Clock::now());
    pollfd watched{descriptor(), POLLIN, 0};
    if (watched.fd >= 0 && poll(&watched, 1, static_cast<int>(std::max<long>(wait.count(), 0))) > 0) {
      events();
    }
  }
  return true;
}

}  // namespace shellhost
