#include "app/linux/TerminationSignals.h"

#include <sys/signalfd.h>
#include <unistd.h>

#include "app/MainDialog.h"
#include "platform/winapi/NativeHost.h"
#include "platform/winapi/Windows.h"

namespace {

bool Ignored(int signal) {
  struct sigaction action {};
  return sigaction(signal, nullptr, &action) == 0 && action.sa_handler == SIG_IGN;
}

sigset_t TerminationSignalSet() {
  sigset_t signals;
  sigemptyset(&signals);
  sigaddset(&signals, SIGINT);
  sigaddset(&signals, SIGTERM);
  // A program started with SIGHUP ignored (nohup) is to outlive its
  // terminal; blocked, the signal would be kept for the loop all the same.
  // The program leaves SIGHUP's disposition alone, so the answer holds.
  if (!Ignored(SIGHUP)) sigaddset(&signals, SIGHUP);
  return signals;
}

void CloseMainWindow(int signalFd) {
  signalfd_siginfo info;
  while (read(signalFd, &info, sizeof info) == static_cast<ssize_t>(sizeof info)) {
  }
  // Posted, not sent: the window closes from the loop, wherever the user is.
  if (MainWindow) {
    PostMessageA(MainWindow, WM_CLOSE, 0, 0);
  } else {
    PostQuitMessage(0);
  }
}

}  // namespace

void SetUpProgramSignals() {
  const sigset_t signals = TerminationSignalSet();
  pthread_sigmask(SIG_BLOCK, &signals, nullptr);
  signal(SIGPIPE, SIG_IGN);
}

void CloseMainWindowOnTerminationSignals() {
  const sigset_t signals = TerminationSignalSet();
  const int signalFd = signalfd(-1, &signals, SFD_NONBLOCK | SFD_CLOEXEC);
  if (signalFd < 0) return;
  winapi::WatchReadable(signalFd, [signalFd] { CloseMainWindow(signalFd); });
}

sigset_t SignalsSetUpForTheProgram() {
  sigset_t signals = TerminationSignalSet();
  sigaddset(&signals, SIGPIPE);
  return signals;
}
