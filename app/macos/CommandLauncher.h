#pragma once

#include <functional>

// Runs a command line through the system's command interpreter, as the
// standard library's system() does, and does not look at the result. Tests
// put their own function here to see the command line.
extern std::function<void(const char* commandLine)> RunCommandLine;
