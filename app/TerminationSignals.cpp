/*
 * Builds the SIGINT and SIGTERM set that is blocked in every thread. A nonblocking signalfd,
 * watched by the message loop, turns each arrival into a posted close of the main window.
 */
#include "app/TerminationSignals.h"

#include <signal.h>
#include <sys/signalfd.h>
#include <unistd.h>

#include "app/MainDialog.h"
#include "platform/winapi/NativeHost.h"
#include "platform/winapi/Windows.h"

namespace {

sigset_t TerminationSignalSet() {
  sigset_t signals;
  sigemptyset(&signals);
  sigaddset(&signals, SIGINT);
  sigaddset(&signals, SIGTERM);
  return signals;
}

void CloseMainWindow(int signalFd) {
  signalfd_siginfo info;
  // Drains every pending record until read fails on the nonblocking descriptor, so several signals
  // together give one close.
  while (read(signalFd, &info, sizeof info) == static_cast<ssize_t>(sizeof info)) {
  }
  // Posted, not sent: the window closes from the loop, wherever the user is.
  if (MainWindow) {
    PostMessageA(MainWindow, WM_CLOSE, 0, 0);
  } else {
    // Without a main window, ends the message loop directly.
    PostQuitMessage(0);
  }
}

}  // namespace

void BlockTerminationSignals() {
  const sigset_t signals = TerminationSignalSet();
  pthread_sigmask(SIG_BLOCK, &signals, nullptr);
}

void CloseMainWindowOnTerminationSignals() {
  const sigset_t signals = TerminationSignalSet();
  // signalfd receives only signals that are blocked, so BlockTerminationSignals must run before
  // this.
  const int signalFd = signalfd(-1, &signals, SFD_NONBLOCK | SFD_CLOEXEC);
  if (signalFd < 0) return;
  winapi::WatchReadable(signalFd, [signalFd] { CloseMainWindow(signalFd); });
}
