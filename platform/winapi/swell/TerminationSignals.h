#pragma once

#include <signal.h>

#include <functional>

namespace swell {

// SIGINT, SIGTERM and SIGHUP, for as long as this lives, call onSignal on
// the thread's message loop (between messages, in whatever loop is waiting)
// instead of ending the process; the handlers that were there come back
// afterwards. A SIGHUP ignored when this is made (nohup) stays ignored: the
// program is to outlive its terminal. One at a time.
class TerminationSignals {
 public:
  explicit TerminationSignals(std::function<void()> onSignal);
  ~TerminationSignals();
  TerminationSignals(const TerminationSignals&) = delete;
  TerminationSignals& operator=(const TerminationSignals&) = delete;

 private:
  static void OnSignal(int signal);
  void Drain();

  std::function<void()> mOnSignal;
  int mPipe[2] = {-1, -1};
  int mWatch = 0;
  struct sigaction mOldInterrupt {};
  struct sigaction mOldTerminate {};
  struct sigaction mOldHangUp {};
  bool mCatchesHangUp = false;
};

}  // namespace swell
