/*
 * Forks a child that runs the program with extra environment variables, its standard output and
 * standard error sent to files named from the test's pid and this object's address. The parent
 * keeps only the child's pid. Running polls with waitpid and WNOHANG, and stores the decoded
 * status in mStatus once the child has been reaped. Wait and the destructor both rely on that
 * stored status. The destructor kills a child still running, reaps it and unlinks both files.
 */
#include "ProgramProcess.h"

#include <fcntl.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdint>
#include <fstream>
#include <sstream>
#include <thread>

namespace {

// A file that cannot be opened, not yet written or already unlinked, reads as an empty string.
std::string FileText(const std::string& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Shell-style status: exit(3) gives 3, and death by SIGKILL (9) gives 128 + 9 = 137; any other
// status gives -1.
int StatusOf(int waitStatus) {
  if (WIFEXITED(waitStatus)) return WEXITSTATUS(waitStatus);
  if (WIFSIGNALED(waitStatus)) return 128 + WTERMSIG(waitStatus);
  return -1;
}

}  // namespace

// The pid and the address keep the names apart between live objects in one process and between
// test processes sharing the folder; mErrorPath is built from mOutputPath, which works because
// mOutputPath is declared first.
ProgramProcess::ProgramProcess(const std::string& program, const Environment& environment,
                               const std::string& outputFolder,
                               const std::function<void()>& inProcess)
    : mOutputPath(outputFolder + "/stdout-" + std::to_string(getpid()) + "-" +
                  std::to_string(reinterpret_cast<uintptr_t>(this))),
      mErrorPath(mOutputPath + ".err") {
  // Taken before fork, so the child can tell whether its parent died before PR_SET_PDEATHSIG took
  // effect.
  const pid_t parent = getpid();
  mPid = fork();
  // The parent, and a failed fork that leaves mPid at -1, return here; only the child goes on.
  if (mPid != 0) return;
  prctl(PR_SET_PDEATHSIG, SIGKILL);
  // 126 tells this case apart from a failed exec (127).
  if (getppid() != parent) _exit(126);
  // The test's own blocked and ignored signals are none of the program's
  // business.
  sigset_t none;
  sigemptyset(&none);
  sigprocmask(SIG_SETMASK, &none, nullptr);
  // Ignored dispositions survive exec, so they are put back to the default here.
  for (const int number : {SIGINT, SIGTERM, SIGHUP, SIGPIPE}) std::signal(number, SIG_DFL);
  // Overwrite is 1, so these values win over those inherited from the test.
  for (const auto& [name, value] : environment) setenv(name.c_str(), value.c_str(), 1);
  const int out = open(mOutputPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  const int err = open(mErrorPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  dup2(out, STDOUT_FILENO);
  dup2(err, STDERR_FILENO);
  // Runs after the redirection, so inProcess can point the streams elsewhere again.
  if (inProcess) inProcess();
  // Only argv[0] is passed, and execl does no PATH search, so program must be a path.
  execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
  // Reached only when exec fails; _exit skips the atexit handlers and stdio buffers copied from
  // the test.
  _exit(127);
}

ProgramProcess::~ProgramProcess() {
  if (Running()) {
    kill(mPid, SIGKILL);
    waitpid(mPid, nullptr, 0);
  }
  unlink(mOutputPath.c_str());
  unlink(mErrorPath.c_str());
}

// The mPid > 0 check matters because kill with -1 would signal every process the test may signal.
void ProgramProcess::Signal(int signal) const {
  if (mPid > 0) kill(mPid, signal);
}

bool ProgramProcess::Running() {
  // Once mStatus is set, the child is reaped and its pid must not be waited on again.
  if (mPid <= 0 || mStatus >= 0) return false;
  int status = 0;
  // Any result other than the pid, including 0 for a child still running, counts as running.
  if (waitpid(mPid, &status, WNOHANG) != mPid) return true;
  mStatus = StatusOf(status);
  return false;
}

// Polls every 10 ms, so the default 30 s allows about 3000 checks; on timeout mPid becomes -1, so
// Signal and the destructor leave the killed child alone.
int ProgramProcess::Wait(std::chrono::milliseconds timeout) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  while (Running()) {
    if (std::chrono::steady_clock::now() > deadline) {
      kill(mPid, SIGKILL);
      waitpid(mPid, nullptr, 0);
      mStatus = -1;
      mPid = -1;
      return -1;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return mStatus;
}

std::string ProgramProcess::Output() const { return FileText(mOutputPath); }

std::string ProgramProcess::Errors() const { return FileText(mErrorPath); }
