#include "JackServer.h"

#include <fcntl.h>
#include <jack/jack.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

namespace {

// Generous: a loaded machine starts and stops servers slowly.
constexpr auto kSlotTimeout = std::chrono::seconds(120);
constexpr auto kStartTimeout = std::chrono::seconds(60);
constexpr auto kStopTimeout = std::chrono::seconds(30);
constexpr auto kPollInterval = std::chrono::milliseconds(50);
constexpr auto kDeadNameRetry = std::chrono::milliseconds(500);
constexpr const char* kClientTimeoutMs = "10000";

std::string ExitText(int status) {
  if (WIFEXITED(status)) return "ended with status " + std::to_string(WEXITSTATUS(status));
  if (WIFSIGNALED(status)) return "ended by signal " + std::to_string(WTERMSIG(status));
  return "ended";
}

}  // namespace

JackServer::JackServer() : mSlot(std::make_unique<JackServerSlot>(kSlotTimeout)) {
  if (!mSlot->Taken()) {
    mFailure = "no JACK server slot of " + JackServerSlot::Folder() +
               " came free: other test processes of this build hold all " +
               std::to_string(JackServerSlot::kSlots);
    return;
  }
  mName = mSlot->ServerName();
  setenv("JACK_DEFAULT_SERVER", mName.c_str(), 1);
  setenv("JACK_NO_AUDIO_RESERVATION", "1", 1);
  Start();
}

JackServer::~JackServer() { Stop(); }

void JackServer::Start() {
  const auto deadline = std::chrono::steady_clock::now() + kStartTimeout;
  while (true) {
    Launch();
    if (mPid < 0) {
      mFailure = "could not start jackd";
      return;
    }
    mReady = WaitUntilReady(deadline);
    if (mReady || !NameHeldByADeadServer() || std::chrono::steady_clock::now() >= deadline) return;
    std::this_thread::sleep_for(kDeadNameRetry);
  }
}

// Every server of this folder holds its slot's lock for as long as it runs
// (HandToServer), and the lock is ours: a server that the registry still
// lists under our name is a dead one whose process id the registry finds
// alive, given since to another process (or not yet reaped). Its place comes
// free when that process ends.
bool JackServer::NameHeldByADeadServer() const {
  return mFailure.find("server already active") != std::string::npos;
}

void JackServer::Launch() {
  const std::string rate = std::to_string(kRate);
  const std::string period = std::to_string(kPeriod);
  const std::string log = mSlot->LogFile();
  const pid_t parent = getpid();
  mPid = fork();
  if (mPid == 0) {
    // SIGTERM, not SIGKILL: a test that dies (a sanitizer report ends it at
    // once) must still let the server take its name out of the machine's
    // registry of JACK servers, whose few places it would hold for good.
    prctl(PR_SET_PDEATHSIG, SIGTERM);
    if (getppid() != parent) _exit(1);
    mSlot->HandToServer();
    const int out = open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (out >= 0) {
      dup2(out, STDOUT_FILENO);
      dup2(out, STDERR_FILENO);
    }
    // A loaded machine answers the server's calls late: a client that takes
    // longer than the usual half second is still there.
    execlp("jackd", "jackd", "--no-realtime", "-t", kClientTimeoutMs, "-n", mName.c_str(), "-d",
           "dummy", "-r", rate.c_str(), "-p", period.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
}

void JackServer::Stop() {
  if (mPid > 0) {
    kill(mPid, SIGTERM);
    const auto deadline = std::chrono::steady_clock::now() + kStopTimeout;
    while (waitpid(mPid, nullptr, WNOHANG) == 0) {
      if (std::chrono::steady_clock::now() > deadline) {
        kill(mPid, SIGKILL);
        waitpid(mPid, nullptr, 0);
        break;
      }
      std::this_thread::sleep_for(kPollInterval);
    }
    mPid = -1;
  }
  mReady = false;
}

std::string JackServer::FailureOnce() const {
  if (mFailureTold) return "no JACK server, as the first test that asked for it tells";
  mFailureTold = true;
  return mFailure;
}

bool JackServer::WaitUntilReady(std::chrono::steady_clock::time_point deadline) {
  while (std::chrono::steady_clock::now() < deadline) {
    int status = 0;
    if (waitpid(mPid, &status, WNOHANG) == mPid) {
      mPid = -1;
      mFailure = "jackd -n " + mName + " " + ExitText(status) + ":\n" + ServerOutput();
      return false;
    }
    jack_status_t openStatus;
    jack_client_t* probe = jack_client_open("axebench-probe", JackNoStartServer, &openStatus);
    if (probe) {
      jack_client_close(probe);
      return true;
    }
    std::this_thread::sleep_for(kPollInterval);
  }
  mFailure = "jackd -n " + mName + " took no client within " +
             std::to_string(kStartTimeout.count()) + " s:\n" + ServerOutput();
  return false;
}

std::string JackServer::ServerOutput() const {
  std::ifstream in(mSlot->LogFile());
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}
