#pragma once

#include <sys/types.h>

#include <chrono>
#include <functional>
#include <string>
#include <utility>
#include <vector>

// A program run as a user runs it: a process of its own, with variables set
// on top of the test's environment, its standard output and standard error
// kept apart in files. The process dies with the test however that ends.
class ProgramProcess {
 public:
  using Environment = std::vector<std::pair<std::string, std::string>>;

  // inProcess runs in the new process just before the program takes it
  // over, for what the program is to find as it starts (a signal come
  // already, its output going elsewhere, a barrier to wait at); it may call
  // only what is safe after a fork.
  ProgramProcess(const std::string& program, const Environment& environment,
                 const std::string& outputFolder,
                 const std::function<void()>& inProcess = nullptr);
  // Kills the process when it still runs.
  ~ProgramProcess();
  ProgramProcess(const ProgramProcess&) = delete;
  ProgramProcess& operator=(const ProgramProcess&) = delete;

  void Signal(int signal) const;
  // The exit status, 128 + the signal for a process killed by one; -1 when
  // it has not ended within timeout, and is then killed.
  int Wait(std::chrono::milliseconds timeout = std::chrono::seconds(30));
  bool Running();

  std::string Output() const;
  std::string Errors() const;

 private:
  pid_t mPid = -1;
  int mStatus = -1;
  std::string mOutputPath;
  std::string mErrorPath;
};
