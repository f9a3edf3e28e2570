#include "JackServer.h"

#include <jack/jack.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

namespace {

constexpr auto kStartTimeout = std::chrono::seconds(10);
constexpr auto kStopTimeout = std::chrono::seconds(5);
constexpr auto kPollInterval = std::chrono::milliseconds(50);

}  // namespace

JackServer::JackServer() : mName("axebench-test-" + std::to_string(getpid())) {
  setenv("JACK_DEFAULT_SERVER", mName.c_str(), 1);
  setenv("JACK_NO_AUDIO_RESERVATION", "1", 1);
  const std::string rate = std::to_string(kRate);
  const std::string period = std::to_string(kPeriod);
  const pid_t parent = getpid();
  mPid = fork();
  if (mPid == 0) {
    // SIGTERM, not SIGKILL: a test that dies (a sanitizer report ends it at
    // once) must still let the server take its name out of the machine's
    // registry of JACK servers, whose few places it would hold for good.
    prctl(PR_SET_PDEATHSIG, SIGTERM);
    if (getppid() != parent) _exit(1);
    execlp("jackd", "jackd", "--no-realtime", "-n", mName.c_str(), "-d", "dummy", "-r",
           rate.c_str(), "-p", period.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  mReady = mPid > 0 && WaitUntilReady();
}

JackServer::~JackServer() {
  if (mPid <= 0) return;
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
}

bool JackServer::WaitUntilReady() {
  const auto deadline = std::chrono::steady_clock::now() + kStartTimeout;
  while (std::chrono::steady_clock::now() < deadline) {
    if (waitpid(mPid, nullptr, WNOHANG) != 0) return false;
    jack_status_t status;
    jack_client_t* probe = jack_client_open("axebench-probe", JackNoStartServer, &status);
    if (probe) {
      jack_client_close(probe);
      return true;
    }
    std::this_thread::sleep_for(kPollInterval);
  }
  return false;
}
