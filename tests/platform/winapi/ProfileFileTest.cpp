// Profile (INI) files with the Windows semantics: defaults for what is
// missing, names without regard to case, numbers, the size limit, and
// writes that keep what a user added and replace the file atomically.

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstring>
#include <filesystem>

#include "TempFolder.h"
#include "platform/winapi/WinBase.h"

namespace {

// Each test works on settings.ini inside its own fresh temporary folder.
class ProfileFileTest : public ::testing::Test {
 protected:
  // The buffer holds 256 bytes, but the call is told only size, so tests can pass smaller sizes;
  // size must not go above 256. The helper also checks that the returned count is the string's
  // length without its terminator.
  std::string Get(const char* section, const char* key, const char* def = "default",
                  DWORD size = 256) {
    char buffer[256];
    const DWORD count = GetPrivateProfileStringA(section, key, def, buffer, size, file.c_str());
    EXPECT_EQ(std::strlen(buffer), count);
    return buffer;
  }
  // A null value removes the key, and a null key with a null value removes the whole section, as
  // the tests below use.
  void Put(const char* section, const char* key, const char* value) {
    EXPECT_TRUE(WritePrivateProfileStringA(section, key, value, file.c_str()));
  }
  // Only the file itself: no temporary left beside it.
  std::vector<std::string> FolderContents() const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder.Path())) {
      names.push_back(entry.path().filename());
    }
    return names;
  }

  TempFolder folder;
  // This initializer reads folder, so folder must stay declared before file.
  std::string file = folder / "settings.ini";
};

// The text covers a comment line, mixed-case names, blanks around key and value, quotes, an empty
// value and numbers of several shapes. It also has a second section spelled [audio], whose
// driver=9 is never read because the first section of a name wins.
const char kUserFile[] =
    "; written by hand\n"
    "[Audio]\n"
    "  Driver = 1  \n"
    "indev=Default Device\n"
    "sr=\"48000\"\n"
    "empty=\n"
    "chan=70000\n"
    "neg=-5\n"
    "junk= 12abc\n"
    "plus=+7\n"
    "big=4294967297\n"
    "nodigits=abc\n"
    "\n"
    "[midi]\n"
    "indev=off\n"
    "[audio]\n"
    "driver=9\n";

TEST_F(ProfileFileTest, StringsAndTheirDefaults) {
  WriteFile(file, kUserFile);
  struct Case {
    const char* section;
    const char* key;
    const char* def;
    const char* expected;
  };
  const Case cases[] = {
      {"audio", "driver", "x", "1"},  // the first section of a name; blanks trimmed
      {"AUDIO", "INDEV", "x", "Default Device"},
      {"audio", "sr", "x", "48000"},         // quotes dropped
      {"audio", "empty", "x", ""},           // there, but empty: no default
      {"audio", "missing", "def  ", "def"},  // a default loses its trailing blanks
      {"audio", "missing", nullptr, ""},
      {"video", "driver", "x", "x"},
      {"midi", "indev", "x", "off"},
      {"midi", "driver", "x", "x"},  // keys belong to their section
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.expected, Get(c.section, c.key, c.def)) << c.section << "/" << c.key;
  }
  // A file that doesn't exist answers the default, just as a missing key does.
  file = folder / "missing.ini";
  EXPECT_EQ("default", Get("audio", "driver"));
}

TEST_F(ProfileFileTest, NumbersAreASignAndLeadingDigits) {
  WriteFile(file, kUserFile);
  struct Case {
    const char* key;
    UINT expected;
  };
  // neg reads as −5 taken as UINT, 4294967291. big is 2^32 + 1, so 1. " 12abc" skips the blank and
  // stops at 'a', giving 12. The quoted sr gives 48000. nodigits, empty and missing all fall back
  // to 44.
  const Case cases[] = {
      {"driver", 1},    {"chan", 70000},  // the caller cuts it to 16 bits (4464)
      {"neg", 0u - 5u}, {"junk", 12},     {"plus", 7},   {"big", 1},  // modulo 2^32
      {"sr", 48000},    {"nodigits", 44}, {"empty", 44}, {"missing", 44},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.expected, GetPrivateProfileIntA("audio", c.key, 44, file.c_str())) << c.key;
  }
  // 70000 − 65536 = 4464.
  EXPECT_EQ(4464, static_cast<WORD>(GetPrivateProfileIntA("audio", "chan", 0, file.c_str())));
  EXPECT_EQ(44u, GetPrivateProfileIntA("audio", "driver", 44, (folder / "none.ini").c_str()));
}

TEST_F(ProfileFileTest, AValueIsCutToTheBufferSize) {
  const std::string longName(120, 'n');
  WriteFile(file, "[audio]\nindev=" + longName + "\nshort=Default Device\n");
  // The size counts the terminator: 100 gives 99 characters, 5 gives "Defa" and 1 gives an empty
  // string. A default is cut the same way, so "default" in 4 becomes "def".
  EXPECT_EQ(std::string(99, 'n'), Get("audio", "indev", "", 100));
  EXPECT_EQ("Defa", Get("audio", "short", "", 5));
  EXPECT_EQ("", Get("audio", "short", "", 1));
  EXPECT_EQ("def", Get("audio", "missing", "default", 4));
  char untouched[4] = "abc";
  // With size 0 nothing is written into the buffer, not even a terminator, and the count is 0.
  EXPECT_EQ(0u, GetPrivateProfileStringA("audio", "short", "", untouched, 0, file.c_str()));
  EXPECT_STREQ("abc", untouched);
}

TEST_F(ProfileFileTest, AFreshFileHoldsTheKeysInTheOrderWritten) {
  const char* audio[][2] = {{"driver", "0"},
                            {"indev", "Default Device"},
                            {"outdev", "Default Device"},
                            {"in1", "1"},
                            {"in2", "2"},
                            {"out1", "1"},
                            {"out2", "2"},
                            {"monoinput", "0"},
                            {"iovs", "512"},
                            {"sigvs", "32"},
                            {"sr", "44100"}};
  // The file doesn't exist yet, so the first Put creates it.
  for (const auto& [key, value] : audio) Put("audio", key, value);
  for (const auto& [key, value] :
       {std::pair{"indev", "off"}, {"outdev", "off"}, {"inchan", "0"}, {"outchan", "0"}}) {
    Put("midi", key, value);
  }
  // Sections come in the order first written and keys in the order written, with no blank line
  // between sections and plain \n line ends.
  EXPECT_EQ(
      "[audio]\ndriver=0\nindev=Default Device\noutdev=Default Device\nin1=1\nin2=2\nout1=1\n"
      "out2=2\nmonoinput=0\niovs=512\nsigvs=32\nsr=44100\n"
      "[midi]\nindev=off\noutdev=off\ninchan=0\noutchan=0\n",
      ReadFile(file));
  EXPECT_EQ(std::vector<std::string>{"settings.ini"}, FolderContents());
}

TEST_F(ProfileFileTest, WritesKeepWhatTheUserAdded) {
  WriteFile(file,
            "; my settings\n"
            "[Audio]\n"
            "Driver=1\n"
            "mine=keep me\n"
            "\n"
            "; about midi\n"
            "[midi]\n"
            "indev=off\n"
            "[user]\n"
            "colour=red\n");
  Put("audio", "driver", "0");  // replaced where it stands, under the given spelling
  Put("audio", "sigvs", "32");  // added after the section's last key
  Put("midi", "inchan", "3");
  Put("extra", "new", "1");       // a new section at the end
  Put("midi", "indev", nullptr);  // removed
  // The header keeps the user's [Audio] spelling. sigvs lands after mine, before the blank line,
  // and the user's comments stay in place.
  EXPECT_EQ(
      "; my settings\n"
      "[Audio]\n"
      "driver=0\n"
      "mine=keep me\n"
      "sigvs=32\n"
      "\n"
      "; about midi\n"
      "[midi]\n"
      "inchan=3\n"
      "[user]\n"
      "colour=red\n"
      "[extra]\n"
      "new=1\n",
      ReadFile(file));
  // Only [user] goes, with its key, while [extra] written earlier stays.
  Put("user", nullptr, nullptr);  // the whole section
  EXPECT_EQ(std::string::npos, ReadFile(file).find("colour"));
  EXPECT_NE(std::string::npos, ReadFile(file).find("[extra]\nnew=1\n"));
}

TEST_F(ProfileFileTest, WindowsLineEndsStay) {
  WriteFile(file, "[audio]\r\ndriver=1\r\n");
  // The new line takes the \r\n the file already uses. driver still reads as 1, so the \r is not
  // kept in values.
  Put("audio", "sr", "44100");
  EXPECT_EQ("[audio]\r\ndriver=1\r\nsr=44100\r\n", ReadFile(file));
  EXPECT_EQ("1", Get("audio", "driver"));
}

TEST_F(ProfileFileTest, TheFileKeepsItsPermissionsAndItsLink) {
  // real.ini holds mode 0640, and settings.ini is a relative symlink to it.
  WriteFile(folder / "real.ini", "[audio]\ndriver=1\n");
  ASSERT_EQ(0, chmod((folder / "real.ini").c_str(), 0640));
  ASSERT_EQ(0, symlink("real.ini", file.c_str()));
  Put("audio", "driver", "2");
  // The write goes through the link into real.ini; afterwards settings.ini is still a link and
  // real.ini keeps 0640.
  EXPECT_EQ("[audio]\ndriver=2\n", ReadFile(folder / "real.ini"));
  struct stat status {};
  ASSERT_EQ(0, lstat(file.c_str(), &status));
  EXPECT_TRUE(S_ISLNK(status.st_mode));
  ASSERT_EQ(0, stat((folder / "real.ini").c_str(), &status));
  EXPECT_EQ(0640u, status.st_mode & 07777);
}

TEST_F(ProfileFileTest, AFullDiskLeavesTheOldFileWhole) {
  const std::string old = kUserFile;
  WriteFile(file, old);
  // A child whose files may not grow past 64 bytes: every write of the new
  // file fails as it would on a full disk.
  const pid_t child = fork();
  if (child == 0) {
    // With SIGXFSZ ignored, a write past the limit fails with an error instead of killing the
    // child.
    signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{64, 64};
    setrlimit(RLIMIT_FSIZE, &limit);
    const BOOL written =
        WritePrivateProfileStringA("audio", "indev", "a longer device name", file.c_str());
    // The answer comes back as the exit status, because expectations checked in the child never
    // reach the parent's test. _exit leaves without running the child's exit handlers.
    _exit(!written && GetLastError() == ERROR_DISK_FULL ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(child, waitpid(child, &status, 0));
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(0, WEXITSTATUS(status)) << "the write answered FALSE with ERROR_DISK_FULL";
  // The old text is still whole, and no partly written temporary is left beside it.
  EXPECT_EQ(old, ReadFile(file));
  EXPECT_EQ(std::vector<std::string>{"settings.ini"}, FolderContents());
}

TEST_F(ProfileFileTest, AWriteIntoAMissingFolderFails) {
  const std::string lost = folder / "gone/settings.ini";
  EXPECT_FALSE(WritePrivateProfileStringA("audio", "driver", "0", lost.c_str()));
  EXPECT_EQ(ERROR_PATH_NOT_FOUND, GetLastError());
}

TEST_F(ProfileFileTest, AReadOnlyFolderLeavesTheOldFileWhole) {
  WriteFile(file, "[audio]\ndriver=1\n");
  // The file itself stays writable by its owner; only the folder loses write permission, so the
  // failure comes from the folder.
  ASSERT_EQ(0, chmod(file.c_str(), 0644));
  ASSERT_EQ(0, chmod(folder.Path().c_str(), 0555));
  // Root writes anywhere, so the write runs as nobody in a child process.
  const pid_t child = fork();
  if (child == 0) {
    // Exit status 2 marks a failure to drop root, apart from 1 for a wrong answer.
    if (geteuid() == 0 && setuid(65534) != 0) _exit(2);
    const BOOL written = WritePrivateProfileStringA("audio", "driver", "0", file.c_str());
    _exit(!written && GetLastError() == ERROR_ACCESS_DENIED ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(child, waitpid(child, &status, 0));
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(0, WEXITSTATUS(status)) << "the write answered FALSE with ERROR_ACCESS_DENIED";
  // Gives the owner write permission back before the rest of the test.
  chmod(folder.Path().c_str(), 0700);
  EXPECT_EQ("[audio]\ndriver=1\n", ReadFile(file));
  EXPECT_EQ(std::vector<std::string>{"settings.ini"}, FolderContents());
}

}  // namespace
