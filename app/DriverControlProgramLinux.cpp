#include <spawn.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstring>
#include <thread>

#include "app/DriverControlProgram.h"

extern char** environ;

namespace {

// JACK's own control program: it talks to the server our stream runs on.
constexpr const char* kControlProgram = "qjackctl";

bool StartFromPath() {
  char* const arguments[] = {const_cast<char*>(kControlProgram), nullptr};
  pid_t child = 0;
  const int error = posix_spawnp(&child, kControlProgram, nullptr, nullptr, arguments, environ);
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
