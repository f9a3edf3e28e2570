// The named single-instance guard: a name that lives as long as a process
// holds it, released by the system when the process ends however it ends.

#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <vector>

#include "TempFolder.h"
#include "platform/winapi/NamedMutex.h"
#include "platform/winapi/WinBase.h"

namespace {

// Each test gets its own runtime folder, and XDG_RUNTIME_DIR points at it; env is declared after
// runtime because it reads its path while starting.
class NamedMutexTest : public ::testing::Test {
 protected:
  TempFolder runtime;
  ScopedEnv env{"XDG_RUNTIME_DIR", runtime.Path().c_str()};
  const std::string name = "BrivoxAxebench";
};

// A child process that makes the mutex and holds it until it is killed.
class Holder {
 public:
  // The pipe makes the constructor wait until the child has made the mutex, so the test never runs
  // ahead of it.
  explicit Holder(const std::string& name) {
    int ready[2];
    EXPECT_EQ(0, pipe(ready));
    mPid = fork();
    // The child answers 'y' only when it made the name itself; _exit keeps it from running the
    // test framework's exit code.
    if (mPid == 0) {
      close(ready[0]);
      const HANDLE mutex = CreateMutexA(nullptr, FALSE, name.c_str());
      const char answer = mutex && GetLastError() == ERROR_SUCCESS ? 'y' : 'n';
      if (write(ready[1], &answer, 1) != 1) _exit(2);
      for (;;) pause();
    }
    // Closing the parent's write end means a child that dies before answering gives end-of-file,
    // not a hang.
    close(ready[1]);
    char answer = 0;
    EXPECT_EQ(1, read(ready[0], &answer, 1));
    EXPECT_EQ('y', answer) << "the child made the mutex";
    close(ready[0]);
  }
  ~Holder() { Kill(); }

  // SIGKILL gives the child no chance to clean up, so a freed name proves the system released it;
  // waitpid makes sure the process has ended, and mPid = -1 makes later calls do nothing.
  void Kill() {
    if (mPid <= 0) return;
    kill(mPid, SIGKILL);
    waitpid(mPid, nullptr, 0);
    mPid = -1;
  }

 private:
  pid_t mPid = -1;
};

// Processes that start at one instant: each waits at a barrier, then does
// what the program's start does with the name (looks for it, makes it when
// it is not there), answers, and holds its handle until all have answered.
class SimultaneousStarts {
 public:
  // Every child blocks reading the barrier until end-of-file, then answers on a shared pipe and
  // keeps its handle until killed.
  SimultaneousStarts(const std::string& name, int count) {
    int barrier[2];
    int answers[2];
    EXPECT_EQ(0, pipe(barrier));
    EXPECT_EQ(0, pipe(answers));
    for (int i = 0; i < count; ++i) {
      const pid_t child = fork();
      if (child == 0) {
        // Each child closes its copy of the barrier's write end; otherwise its read never sees
        // end-of-file.
        close(barrier[1]);
        close(answers[0]);
        char released = 0;
        // Any byte instead of end-of-file means the barrier went wrong.
        if (read(barrier[0], &released, 1) != 0) _exit(2);
        const char answer = Start(name);
        if (write(answers[1], &answer, 1) != 1) _exit(2);
        for (;;) pause();
      }
      mChildren.push_back(child);
    }
    close(barrier[0]);
    close(answers[1]);
    // Every child sees the end of the barrier at once.
    close(barrier[1]);
    mAnswersFd = answers[0];
  }
  // Closing the answer pipe first, then killing and reaping every child, frees the name for the
  // next round.
  ~SimultaneousStarts() {
    close(mAnswersFd);
    for (const pid_t child : mChildren) kill(child, SIGKILL);
    for (const pid_t child : mChildren) waitpid(child, nullptr, 0);
  }

  // One letter a start: 'm' made the name, 'f' found it, 'x' has no guard.
  std::string Answers() {
    std::string answers;
    pollfd ready{mAnswersFd, POLLIN, 0};
    // Stops at one answer per child, or when 30 s pass with nothing to read; a short string then
    // fails the size check.
    while (answers.size() < mChildren.size() && poll(&ready, 1, 30000) == 1) {
      char answer = 0;
      if (read(mAnswersFd, &answer, 1) != 1) break;
      answers += answer;
    }
    return answers;
  }

 private:
  // Open first, else create; a create that reports ERROR_ALREADY_EXISTS lost a race to another
  // start and counts as 'f'.
  static char Start(const std::string& name) {
    if (OpenMutexA(MUTEX_ALL_ACCESS, FALSE, name.c_str())) return 'f';
    if (!CreateMutexA(nullptr, FALSE, name.c_str())) return 'x';
    return GetLastError() == ERROR_ALREADY_EXISTS ? 'f' : 'm';
  }

  std::vector<pid_t> mChildren;
  int mAnswersFd = -1;
};

TEST_F(NamedMutexTest, TheNameExistsWhileAHandleIsOpen) {
  EXPECT_EQ(nullptr, OpenMutexA(MUTEX_ALL_ACCESS, FALSE, name.c_str()));
  EXPECT_EQ(ERROR_FILE_NOT_FOUND, GetLastError());
  const HANDLE created = CreateMutexA(nullptr, FALSE, name.c_str());
  ASSERT_NE(nullptr, created);
  EXPECT_EQ(ERROR_SUCCESS, GetLastError());
  const HANDLE opened = OpenMutexA(MUTEX_ALL_ACCESS, FALSE, name.c_str());
  EXPECT_NE(nullptr, opened);
  const HANDLE again = CreateMutexA(nullptr, FALSE, name.c_str());
  EXPECT_NE(nullptr, again);
  EXPECT_EQ(ERROR_ALREADY_EXISTS, GetLastError());
  for (const HANDLE handle : {created, opened, again}) EXPECT_TRUE(CloseHandle(handle));
  // Closing all three handles removes the name.
  EXPECT_EQ(nullptr, OpenMutexA(MUTEX_ALL_ACCESS, FALSE, name.c_str()));
  // A handle already closed is rejected with ERROR_INVALID_HANDLE.
  EXPECT_FALSE(CloseHandle(created));
  EXPECT_EQ(ERROR_INVALID_HANDLE, GetLastError());
}

TEST_F(NamedMutexTest, ReleaseMutexNeedsTheOwner) {
  // Made without an owner, as the guard is: releasing fails and the name
  // stays taken.
  const HANDLE guard = CreateMutexA(nullptr, FALSE, name.c_str());
  // Made with no initial owner, so there is nothing to release.
  EXPECT_FALSE(ReleaseMutex(guard));
  EXPECT_EQ(ERROR_NOT_OWNER, GetLastError());
  const HANDLE check = OpenMutexA(MUTEX_ALL_ACCESS, FALSE, name.c_str());
  EXPECT_NE(nullptr, check);
  CloseHandle(check);
  CloseHandle(guard);

  // Unnamed and owned at creation: the first release succeeds, the second fails because ownership
  // is gone.
  const HANDLE owned = CreateMutexA(nullptr, TRUE, nullptr);
  EXPECT_TRUE(ReleaseMutex(owned));
  EXPECT_FALSE(ReleaseMutex(owned));
  CloseHandle(owned);
}

TEST_F(NamedMutexTest, AnotherProcessHoldsTheNameUntilItIsKilled) {
  Holder holder(name);
  const HANDLE seen = OpenMutexA(MUTEX_ALL_ACCESS, FALSE, name.c_str());
  EXPECT_NE(nullptr, seen);
  CloseHandle(seen);
  const HANDLE second = CreateMutexA(nullptr, FALSE, name.c_str());
  EXPECT_EQ(ERROR_ALREADY_EXISTS, GetLastError());
  CloseHandle(second);

  // After the holder is killed and reaped, the name is free at once and a new create reports
  // ERROR_SUCCESS.
  holder.Kill();
  EXPECT_EQ(nullptr, OpenMutexA(MUTEX_ALL_ACCESS, FALSE, name.c_str()))
      << "a crashed instance never blocks the next start";
  const HANDLE next = CreateMutexA(nullptr, FALSE, name.c_str());
  EXPECT_NE(nullptr, next);
  EXPECT_EQ(ERROR_SUCCESS, GetLastError());
  CloseHandle(next);
}

TEST_F(NamedMutexTest, OfStartsAtOneInstantExactlyOneMakesTheNameAndTheOthersFindIt) {
  constexpr int kStarts = 20;
  // Fifty rounds of twenty starts; every round needs exactly one 'm' and nineteen 'f'.
  for (int round = 0; round < 50; ++round) {
    SimultaneousStarts starts(name, kStarts);
    const std::string answers = starts.Answers();
    ASSERT_EQ(answers.size(), static_cast<size_t>(kStarts)) << "round " << round;
    ASSERT_EQ(std::count(answers.begin(), answers.end(), 'm'), 1)
        << "round " << round << ": " << answers;
    ASSERT_EQ(std::count(answers.begin(), answers.end(), 'f'), kStarts - 1)
        << "round " << round << ": " << answers;
  }
}

TEST_F(NamedMutexTest, TheLockFileLivesInTheRuntimeFolderElseInTmp) {
  EXPECT_EQ(runtime / "BrivoxAxebench.mutex", winapi::NamedMutex::LockFilePath(name));
  // The backslash, the space and the '!' each become '_'.
  EXPECT_EQ(runtime / "Local_My_Mutex_.mutex",
            winapi::NamedMutex::LockFilePath("Local\\My Mutex!"));
  // The fall-back when XDG_RUNTIME_DIR is unset or relative: /tmp, with the user id as suffix.
  const std::string tmp = "/tmp/BrivoxAxebench.mutex." + std::to_string(getuid());
  {
    ScopedEnv unset("XDG_RUNTIME_DIR", nullptr);
    EXPECT_EQ(tmp, winapi::NamedMutex::LockFilePath(name));
  }
  {
    ScopedEnv relative("XDG_RUNTIME_DIR", "relative/run");
    EXPECT_EQ(tmp, winapi::NamedMutex::LockFilePath(name));
  }
}

TEST_F(NamedMutexTest, ALockFileThatIsALinkIsRefused) {
  const std::string path = winapi::NamedMutex::LockFilePath(name);
  // A link at the lock path points at a file that does not exist yet; CreateMutexA must refuse it
  // and leave the target uncreated.
  ASSERT_EQ(0, symlink((runtime / "elsewhere").c_str(), path.c_str()));
  EXPECT_EQ(nullptr, CreateMutexA(nullptr, FALSE, name.c_str()));
  EXPECT_EQ(ERROR_ACCESS_DENIED, GetLastError());
  struct stat status {};
  EXPECT_NE(0, stat((runtime / "elsewhere").c_str(), &status)) << "nothing made through the link";
}

}  // namespace
