#include "app/macos/CommandLauncher.h"

#include <cstdlib>

std::function<void(const char*)> RunCommandLine = [](const char* commandLine) {
  // What the command makes of it is its own business: an application that
  // is not there is not the program's failure.
  [[maybe_unused]] const int ignored = std::system(commandLine);
};
