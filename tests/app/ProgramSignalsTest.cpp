// The program's signals: those that end it wait for its loop, and what it
// starts gets none of its own arrangements.

#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "app/linux/DriverControlProgram.h"
#include "app/linux/TerminationSignals.h"

namespace fs = std::filesystem;

namespace {

constexpr int kSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGPIPE};

// The test process takes the program's signals for a test and gets its own
// back after it.
class ProgramSignalsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    pthread_sigmask(SIG_SETMASK, nullptr, &mMask);
    for (const int number : kSignals) sigaction(number, nullptr, &mActions[number]);
  }
  void TearDown() override { Restore(); }

  // Back to the test's own, dropping what came meanwhile.
  void Restore() {
    for (const int number : kSignals) sigaction(number, &mActions[number], nullptr);
    sigset_t signals;
    sigemptyset(&signals);
    for (const int number : kSignals) sigaddset(&signals, number);
    const timespec now{0, 0};
    while (sigtimedwait(&signals, nullptr, &now) > 0) {
    }
    pthread_sigmask(SIG_SETMASK, &mMask, nullptr);
  }

  static bool Pending(int number) {
    sigset_t pending;
    sigpending(&pending);
    return sigismember(&pending, number);
  }

 private:
  sigset_t mMask;
  struct sigaction mActions[NSIG];
};

// A field of /proc/<pid>/status as a number: a signal mask.
uint64_t StatusMask(const std::string& status, const std::string& field) {
  const size_t at = status.find(field + ":");
  if (at == std::string::npos) return ~uint64_t{0};
  return std::stoull(status.substr(at + field.size() + 1), nullptr, 16);
}

uint64_t Bit(int number) { return uint64_t{1} << (number - 1); }

}  // namespace

TEST_F(ProgramSignalsTest, TheDriversControlProgramStartsWithNoSignalBlockedOrIgnored) {
  SetUpProgramSignals();
  const fs::path folder = fs::path(::testing::TempDir()) / ("signals-" + std::to_string(getpid()));
  fs::create_directories(folder);
  // It tells its own masks as it finds them at its start.
  const fs::path program = folder / "qjackctl";
  std::ofstream(program) << "#!/bin/sh\nexec /bin/grep -E '^Sig(Blk|Ign):' /proc/self/status"
                            " >\"$0.status\"\n";
  fs::permissions(program, fs::perms::owner_all);
  const std::string path = std::getenv("PATH");
  setenv("PATH", folder.c_str(), 1);
  EXPECT_TRUE(StartDriverControlProgram());
  setenv("PATH", path.c_str(), 1);

  std::string status;
  for (int i = 0; i < 1000 && status.find("SigIgn") == std::string::npos; ++i) {
    usleep(10000);
    std::ifstream in(folder / "qjackctl.status");
    std::stringstream text;
    text << in.rdbuf();
    status = text.str();
  }
  EXPECT_EQ(StatusMask(status, "SigBlk"), 0u) << status;
  for (const int number : kSignals) {
    EXPECT_EQ(StatusMask(status, "SigIgn") & Bit(number), 0u) << strsignal(number);
  }
  fs::remove_all(folder);
}

// The signals wait for the loop, which reads them; under nohup a hang-up is
// not for the program to see.
TEST_F(ProgramSignalsTest, AHangUpIsKeptForTheLoopUnlessIgnoredFromTheStart) {
  struct Row {
    const char* start;
    void (*hangUp)(int);
    bool kept;
  };
  const Row rows[] = {{"a plain start", SIG_DFL, true}, {"nohup", SIG_IGN, false}};
  for (const Row& row : rows) {
    signal(SIGHUP, row.hangUp);
    SetUpProgramSignals();
    raise(SIGHUP);
    EXPECT_EQ(Pending(SIGHUP), row.kept) << row.start;
    const sigset_t reset = SignalsSetUpForTheProgram();
    EXPECT_EQ(sigismember(&reset, SIGHUP) == 1, row.kept) << row.start;
    Restore();
  }
}
