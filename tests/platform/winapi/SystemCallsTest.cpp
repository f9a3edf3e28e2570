// The folder, formatting, debug-output and module calls.

#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>

#include "TempFolder.h"
#include "platform/winapi/Windows.h"

namespace {

// Only the permission bits are returned. If stat fails, status stays zeroed and the answer is 0.
mode_t ModeOf(const std::string& path) {
  struct stat status {};
  stat(path.c_str(), &status);
  return status.st_mode & 07777;
}

// A failure shows as "(failed)" in the mismatch message, not as an empty string.
std::string LocalAppData() {
  char path[MAX_PATH] = {};
  return SHGetFolderPathA(nullptr, CSIDL_LOCAL_APPDATA, nullptr, SHGFP_TYPE_CURRENT, path) == S_OK
             ? path
             : "(failed)";
}

TEST(ShellFoldersTest, LocalAppDataIsTheUsersConfigurationFolder) {
  TempFolder temp;
  const std::string home = temp / "home";
  mkdir(home.c_str(), 0700);
  passwd* pEntry = getpwuid(getuid());
  ASSERT_NE(nullptr, pEntry);
  // This home from the password database is what the tests expect when HOME is unset or empty.
  const std::string databaseHome = pEntry->pw_dir;
  struct Case {
    const char* xdg;   // null: unset
    const char* home;  // null: unset
    std::string expected;
  };
  const std::string config = temp / "cfg";
  const std::string slashed = config + "/";
  // An absolute XDG_CONFIG_HOME is used with its trailing slash removed. Otherwise HOME/.config is
  // used, and without a usable HOME the database's home plus /.config.
  const Case cases[] = {
      {config.c_str(), home.c_str(), config},
      {slashed.c_str(), home.c_str(), config},            // no trailing slash
      {"relative/cfg", home.c_str(), home + "/.config"},  // ignored, as the XDG base-directory rules say
      {"", home.c_str(), home + "/.config"},
      {nullptr, home.c_str(), home + "/.config"},
      {nullptr, nullptr, databaseHome + "/.config"},
      {nullptr, "", databaseHome + "/.config"},
  };
  for (const Case& c : cases) {
    // Both variables live only for one pass of the loop, so each is put back before the next case.
    ScopedEnv xdg("XDG_CONFIG_HOME", c.xdg);
    ScopedEnv homeVariable("HOME", c.home);
    EXPECT_EQ(c.expected, LocalAppData()) << (c.xdg ? c.xdg : "(unset)");
  }
  // It exists afterwards, private to the user, as Windows' folder always is.
  EXPECT_EQ(0700u, ModeOf(home + "/.config"));
  EXPECT_EQ(0700u, ModeOf(config));
}

TEST(ShellFoldersTest, NoHomeAnywhereFails) {
  // A user the password database does not know, without HOME: only root
  // can become one, in a child process.
  if (geteuid() != 0) GTEST_SKIP() << "needs root to take on an unknown user";
  constexpr uid_t kUnknown = 54321;
  // Makes sure no home can come from the database for this user.
  ASSERT_EQ(nullptr, getpwuid(kUnknown));
  const pid_t child = fork();
  if (child == 0) {
    unsetenv("HOME");
    unsetenv("XDG_CONFIG_HOME");
    if (setuid(kUnknown) != 0) _exit(2);
    char path[MAX_PATH];
    _exit(SHGetFolderPathA(nullptr, CSIDL_LOCAL_APPDATA, nullptr, 0, path) == E_FAIL ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(child, waitpid(child, &status, 0));
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(0, WEXITSTATUS(status));
}

TEST(ShellFoldersTest, OtherFoldersAndOverlongPathsFail) {
  char path[MAX_PATH];
  // A folder id other than CSIDL_LOCAL_APPDATA is refused.
  EXPECT_EQ(E_INVALIDARG, SHGetFolderPathA(nullptr, 0x001a, nullptr, SHGFP_TYPE_CURRENT, path));
  // "/tmp/" plus 300 characters is longer than MAX_PATH, so the path can't fit in the buffer.
  ScopedEnv xdg("XDG_CONFIG_HOME", ("/tmp/" + std::string(300, 'x')).c_str());
  EXPECT_EQ(E_FAIL, SHGetFolderPathA(nullptr, CSIDL_LOCAL_APPDATA, nullptr, 0, path));
}

TEST(CreateDirectoryTest, KeepsTheUsersMask) {
  TempFolder temp;
  // umask(0) returns the current mask so it can be put back at the end.
  const mode_t old = umask(0);
  // Each mode is 0777 without the mask's bits: 022 gives 0755, 077 gives 0700 and 0 gives 0777.
  for (const auto& [mask, mode] : {std::pair<mode_t, mode_t>{022, 0755}, {077, 0700}, {0, 0777}}) {
    umask(mask);
    const std::string path = temp / ("made" + std::to_string(mask));
    EXPECT_TRUE(CreateDirectoryA(path.c_str(), nullptr));
    EXPECT_EQ(mode, ModeOf(path)) << std::oct << mask;
  }
  umask(old);
  // std::to_string(022) is "18", because 022 is eighteen, so made18 is the folder the loop made
  // first and already exists.
  EXPECT_FALSE(CreateDirectoryA((temp / "made18").c_str(), nullptr));
  EXPECT_EQ(ERROR_ALREADY_EXISTS, GetLastError());
  EXPECT_FALSE(CreateDirectoryA((temp / "missing/made").c_str(), nullptr));
  EXPECT_EQ(ERROR_PATH_NOT_FOUND, GetLastError());
}

TEST(WsprintfTest, WritesNoMoreThan1024Bytes) {
  char buffer[1100];
  std::memset(buffer, '#', sizeof buffer);
  const std::string longText(2000, 'a');
  // 2000 characters are cut to 1023 with a terminator at index 1023, 1024 bytes in all, and the
  // '#' bytes from 1024 on show nothing was written past that.
  EXPECT_EQ(1023, wsprintfA(buffer, "%s", longText.c_str()));
  EXPECT_EQ('\0', buffer[1023]);
  for (size_t i = 1024; i < sizeof buffer; ++i) ASSERT_EQ('#', buffer[i]) << i;
  EXPECT_EQ(5, wsprintfA(buffer, "%i", 48000));
  EXPECT_STREQ("48000", buffer);
}

TEST(DebugOutputTest, GoesToStandardErrorWithUnixLineEnds) {
  testing::internal::CaptureStderr();
  // \r\n becomes \n, and the null call adds nothing.
  OutputDebugStringA("trying to start audio stream\r\n");
  OutputDebugStringA(nullptr);
  EXPECT_EQ("trying to start audio stream\n", testing::internal::GetCapturedStderr());
}

TEST(ModuleTest, TheProgramsOwnModuleOnly) {
  EXPECT_NE(nullptr, GetModuleHandleA(nullptr));
  EXPECT_EQ(nullptr, GetModuleHandleA("comctl32.dll"));
  EXPECT_EQ(ERROR_MOD_NOT_FOUND, GetLastError());
  // InitCommonControls returns nothing; the test only makes the call.
  InitCommonControls();
}

}  // namespace
