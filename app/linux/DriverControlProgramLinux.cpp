#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstring>
#include <thread>

#include "app/AudioDevices.h"
#include "app/SettingsFile.h"
#include "app/StandalonePlatform.h"
#include "app/linux/DriverControlProgram.h"
#include "app/linux/TerminationSignals.h"

extern char** environ;

namespace {

// JACK's own control program: it talks to the server our stream runs on.
constexpr const char* kControlProgram = "qjackctl";

// The program's own way with signals is not the control program's: it
// starts with none blocked and each at its default, so that Ctrl-C, a
// logout or a closed pipe end it as they end any program.
void StartWithPlainSignals(posix_spawnattr_t* attributes) {
  sigset_t none;
  sigemptyset(&none);
  posix_spawnattr_setsigmask(attributes, &none);
  const sigset_t defaults = SignalsSetUpForTheProgram();
  posix_spawnattr_setsigdefault(attributes, &defaults);
  posix_spawnattr_setflags(attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
}

bool StartFromPath() {
  char* const arguments[] = {const_cast<char*>(kControlProgram), nullptr};
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  StartWithPlainSignals(&attributes);
  pid_t child = 0;
  const int error =
      posix_spawnp(&child, kControlProgram, nullptr, &attributes, arguments, environ);
  posix_spawnattr_destroy(&attributes);
  if (error != 0) {
    std::fprintf(stderr, "%s: %s\n", kControlProgram, std::strerror(error));
    return false;
  }
  // It runs as long as the user likes; someone must collect it when it ends.
  std::thread([child] { waitpid(child, nullptr, 0); }).detach();
  return true;
}

}  // namespace

std::function<bool()> StartDriverControlProgram = StartFromPath;

// The nearest thing to a driver's control panel: the control program of the
// server that the running stream plays through.
void OpenAudioDriverSetup() {
  if (!AudioDriverHasSetup(CurrentSettings->driverType)) return;
  if (Audio && Audio->isStreamRunning()) StartDriverControlProgram();
}
