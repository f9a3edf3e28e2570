/*
 * Turns SIGINT, SIGTERM and SIGHUP (unless SIGHUP was ignored at construction) into a callback run
 * from the message loop. The handler writes one byte to a non-blocking pipe. The loop's readable
 * watch drains the pipe and calls onSignal once per drain. The destructor puts the earlier
 * handlers back before it closes the pipe.
 */
#include "platform/winapi/swell/TerminationSignals.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>

#include "platform/winapi/NativeHost.h"

namespace swell {

namespace {

// The pipe's end that the handler writes to: a handler may only write.
std::atomic<int> gWriteEnd{-1};

}  // namespace

void TerminationSignals::OnSignal(int /*signal*/) {
  // write may change errno, and errno must look untouched to the code the signal interrupted.
  const int savedErrno = errno;
  const char byte = 1;
  const int fd = gWriteEnd.load();
  if (fd >= 0) {
    // A full pipe has woken the loop already.
    [[maybe_unused]] const ssize_t written = write(fd, &byte, 1);
  }
  errno = savedErrno;
}

TerminationSignals::TerminationSignals(std::function<void()> onSignal)
    : mOnSignal(std::move(onSignal)) {
  // If the pipe cannot be made, no handler is installed and mPipe stays -1, which the destructor
  // checks.
  if (pipe2(mPipe, O_CLOEXEC | O_NONBLOCK) != 0) return;
  // The write end is published before any handler is installed, so the first signal already finds
  // it.
  gWriteEnd = mPipe[1];
  mWatch = winapi::WatchReadable(mPipe[0], [this] { Drain(); });
  struct sigaction action {};
  action.sa_handler = &TerminationSignals::OnSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  sigaction(SIGINT, &action, &mOldInterrupt);
  sigaction(SIGTERM, &action, &mOldTerminate);
  sigaction(SIGHUP, nullptr, &mOldHangUp);
  // SIGHUP is queried with no new action first, so that an ignored SIGHUP is never replaced.
  mCatchesHangUp = mOldHangUp.sa_handler != SIG_IGN;
  if (mCatchesHangUp) sigaction(SIGHUP, &action, nullptr);
}

TerminationSignals::~TerminationSignals() {
  if (mPipe[0] < 0) return;
  sigaction(SIGINT, &mOldInterrupt, nullptr);
  sigaction(SIGTERM, &mOldTerminate, nullptr);
  if (mCatchesHangUp) sigaction(SIGHUP, &mOldHangUp, nullptr);
  gWriteEnd = -1;
  winapi::StopWatching(mWatch);
  close(mPipe[0]);
  close(mPipe[1]);
}

void TerminationSignals::Drain() {
  char bytes[64];
  bool signalled = false;
  while (read(mPipe[0], bytes, sizeof bytes) > 0) signalled = true;
  if (signalled) mOnSignal();
}

}  // namespace swell
