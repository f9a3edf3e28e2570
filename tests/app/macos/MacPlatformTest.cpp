// What the macOS variant does otherwise than the Linux program: its settings
// folder and defaults, one driver, device names, the set-up application's
// launcher; and the faults mended on the way. The Preferences dialog's
// set-up button is tried with a running stream in MacOnJackTest.

#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "MacProgramKit.h"
#include "app/AudioDevices.h"
#include "app/MidiPorts.h"
#include "app/SettingsFile.h"
#include "app/ShutDownStandalone.h"
#include "app/StandalonePlatform.h"
#include "app/macos/CommandLauncher.h"
#include "app/macos/HandleAppMessage.h"

namespace fs = std::filesystem;

namespace {

// Every key at its default, the devices the built-in ones.
constexpr const char* kFirstStartFile =
    "[audio]\ndriver=0\nindev=Built-in Input\noutdev=Built-in Output\n"
    "in1=1\nin2=2\nout1=1\nout2=2\nmonoinput=0\niovs=512\nsigvs=32\nsr=44100\n"
    "[midi]\nindev=off\noutdev=off\ninchan=0\noutchan=0\n";

class MacPlatformTest : public MacProgramTest {
 protected:
  void TearDown() override {
    ShutDownStandalone();
    MacProgramTest::TearDown();
  }

  // The load message and what it answered.
  static INT_PTR Load() { return HandleAppMessage(kAppLoad, 0); }
  static mode_t ModeOf(const std::string& path) {
    struct stat status {};
    return stat(path.c_str(), &status) == 0 ? status.st_mode & 07777 : 0;
  }
};

// The user database's home of the user the test runs as.
std::string DatabaseHome() {
  const passwd* user = getpwuid(getuid());
  return user ? user->pw_dir : "";
}

}  // namespace

TEST_F(MacPlatformTest, AFirstStartWritesTheDefaultsUnderApplicationSupport) {
  struct Row {
    const char* start;
    const char* existing;  // under the home folder; null: nothing
  };
  const Row rows[] = {
      {"a home without Library", nullptr},
      {"a settings folder without a file", "Library/Application Support/BrivoxAxebench"},
  };
  for (const Row& row : rows) {
    fs::remove_all(home.Path() + "/Library");
    if (row.existing) fs::create_directories(home / row.existing);
    EXPECT_EQ(Load(), 0) << row.start;
    EXPECT_EQ(SettingsFilePath, SettingsFile()) << row.start;
    EXPECT_EQ(ReadFile(SettingsFile()), kFirstStartFile) << row.start;
    ShutDownStandalone();
  }
}

TEST_F(MacPlatformTest, TheDefaultDevicesAreTheBuiltInOnesAlsoForAFileWithoutThem) {
  fs::create_directories(SettingsFolder());
  WriteFile(SettingsFile(), "[audio]\nsr=48000\n");
  ASSERT_EQ(Load(), 0);
  EXPECT_STREQ(CurrentSettings->audioInputDevice, "Built-in Input");
  EXPECT_STREQ(CurrentSettings->audioOutputDevice, "Built-in Output");
  EXPECT_STREQ(CurrentSettings->sampleRate, "48000");
}

// Nobody but the user may replace the settings the program reads at every
// start, whatever the user's file-creation mask; the mask may take more.
TEST_F(MacPlatformTest, TheSettingsFolderKeepsTheUsersMaskAndIsNeverWorldWritable) {
  struct Row {
    mode_t mask;
    mode_t folder;
  };
  const Row rows[] = {{022, 0755}, {077, 0700}, {0, 0755}, {002, 0755}};
  for (const Row& row : rows) {
    fs::remove_all(home.Path() + "/Library");
    const mode_t old = umask(row.mask);
    const INT_PTR result = Load();
    const mode_t maskAfter = umask(old);
    EXPECT_EQ(result, 0);
    EXPECT_EQ(maskAfter, row.mask) << "the mask is the user's still";
    EXPECT_EQ(ModeOf(SettingsFolder()), row.folder) << std::oct << row.mask;
    ShutDownStandalone();
  }
}

// The settings path has no length of its own to overflow.
TEST_F(MacPlatformTest, ADeepHomeFolderKeepsItsWholePath) {
  std::string deep = home.Path();
  while (deep.size() < 240) deep += "/a-folder-of-some-depth";
  fs::create_directories(deep);
  const ScopedEnv deepHome("HOME", deep.c_str());
  ASSERT_EQ(Load(), 0);
  EXPECT_EQ(SettingsFilePath, deep + "/Library/Application Support/BrivoxAxebench/settings.ini");
  EXPECT_GT(SettingsFilePath.size(), 290u);
  EXPECT_EQ(ReadFile(SettingsFilePath), kFirstStartFile);
}

// A hand-edited or foreign file may name a driver the variant does not
// have: there is one, and the start-up gets it.
TEST_F(MacPlatformTest, ADriverNumberOtherThanZeroMeansTheOneDriver) {
  for (const char* driver : {"1", "7", "65535"}) {
    fs::create_directories(SettingsFolder());
    WriteFile(SettingsFile(), std::string("[audio]\ndriver=") + driver + "\n");
    ASSERT_EQ(Load(), 0) << driver;
    EXPECT_EQ(CurrentSettings->driverType, 0) << driver;
    EXPECT_NE(ReadFile(SettingsFile()).find("driver=0\n"), std::string::npos) << driver;
    ASSERT_TRUE(SelectAudioDriver()) << driver;
    EXPECT_EQ(Audio->getCurrentApi(), RtAudio::LINUX_PULSE) << driver;
    ShutDownStandalone();
  }
}

TEST_F(MacPlatformTest, WithoutHomeTheUserDatabasesHomeServes) {
  for (const char* value : {static_cast<const char*>(nullptr), ""}) {
    const ScopedEnv noHome("HOME", value);
    std::string folder;
    ASSERT_TRUE(ApplicationDataFolder(&folder));
    EXPECT_EQ(folder, DatabaseHome() + "/Library/Application Support");
  }
}

// A user the database does not know, without HOME: the program runs on its
// defaults and says so, and makes no folder anywhere.
TEST_F(MacPlatformTest, WithNoHomeAtAllTheSettingsLiveInMemory) {
  if (geteuid() != 0) GTEST_SKIP() << "takes a user the database does not know";
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // A folder that user may write in, for anything a stray path would make.
  const std::string cwd = home.Path();
  fs::permissions(cwd, fs::perms::all);
  EXPECT_EXIT(
      {
        unsetenv("HOME");
        if (chdir(cwd.c_str()) != 0 || setuid(54321) != 0) std::exit(2);
        const bool ok = Load() == 1 && SettingsFilePath.empty() &&
                        std::string(CurrentSettings->audioOutputDevice) == "Built-in Output";
        WriteSettingsFile();
        std::exit(ok && fs::is_empty(cwd) ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "no home folder.*kept in memory");
}

TEST(MacDeviceNames, TheNameAfterTheLastSeparatorIsTheDevicesName) {
  struct Row {
    const char* library;
    const char* listed;
  };
  const Row rows[] = {
      {"Apple Inc.: Built-in Output", "Built-in Output"},
      {"Maker: Card: Line In", "Line In"},
      {"Built-in Input", "Built-in Input"},
      {"Ratio 2:1", "Ratio 2:1"},
      {"Maker: ", ""},
  };
  for (const Row& row : rows) EXPECT_EQ(AudioDeviceDisplayName(row.library), row.listed);
}

TEST(MacDriver, ThereIsOneDriverThePulseBackEnd) {
  EXPECT_EQ(AudioDriverCount(), 1u);
  for (unsigned driver : {0u, 1u, 9u}) {
    EXPECT_EQ(AudioDriverApi(driver), RtAudio::LINUX_PULSE);
    EXPECT_EQ(AudioDriverName(driver), "Pulse");
    EXPECT_FALSE(AudioDriverSharesOneDevice(driver));
  }
}

// The launcher hands its command line to the command interpreter; what the
// command then does is not the program's business.
TEST(CommandLauncher, RunsTheCommandLineThroughTheShell) {
  TempFolder folder;
  const std::string mark = folder / "ran";
  RunCommandLine(("echo launched > '" + mark + "'").c_str());
  EXPECT_EQ(ReadFile(mark), "launched\n");
}

// The debug texts go to standard output as they are.
TEST_F(MacPlatformTest, DebugTextsGoToStandardOutput) {
  MakeSettingsRecords();
  std::vector<unsigned char> tooLong{0x90, 1, 2, 3};
  ::testing::internal::CaptureStdout();
  OnMidiInput(0.0, &tooLong, nullptr);
  EXPECT_EQ(::testing::internal::GetCapturedStdout(), "NOT EXPECTING 4 midi callback msg len\n");
}
