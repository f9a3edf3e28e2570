/*
 * Tests the settings step of start-up, each test against its own temporary local application data
 * folder. SetUp points the program's folder query at that folder, clears captured debug text and
 * makes the settings records, and TearDown deletes them. Each test writes a settings file or
 * leaves it out, runs SetUpSettingsFile and then WriteSettingsFile, and checks CurrentSettings,
 * SettingsFilePath and the file written back. The cases cover defaults, missing keys and sections,
 * truncation, kept unknown keys, long paths, folder permissions and a missing folder.
 */
#include "app/SettingsFile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "AppTestKit.h"
#include "TempFolder.h"

namespace fs = std::filesystem;

namespace {

// The exact text written by a start with no file: every audio and MIDI key at its default, in this
// order.
constexpr const char* kFirstStartFile =
    "[audio]\n"
    "driver=0\n"
    "indev=Default Device\n"
    "outdev=Default Device\n"
    "in1=1\n"
    "in2=2\n"
    "out1=1\n"
    "out2=2\n"
    "monoinput=0\n"
    "iovs=512\n"
    "sigvs=32\n"
    "sr=44100\n"
    "[midi]\n"
    "indev=off\n"
    "outdev=off\n"
    "inchan=0\n"
    "outchan=0\n";

class SettingsFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    apptest::SetLocalAppDataFolder(mAppData.string());
    apptest::ClearDebugTexts();
    // TearDown's DeleteSettingsRecords undoes this, so each test starts with fresh records.
    MakeSettingsRecords();
  }
  void TearDown() override { DeleteSettingsRecords(); }

  fs::path Folder() const { return mAppData / "BrivoxAxebench"; }
  fs::path File() const { return Folder() / "settings.ini"; }

  void WriteFile(const std::string& text) {
    fs::create_directories(Folder());
    // The temporary stream closes at the end of the statement, so the file is complete before
    // Start reads it.
    std::ofstream(File()) << text;
  }
  std::string FileText() const {
    std::ifstream in(File());
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }
  // The start-up's settings step and the write that follows it.
  void Start() {
    // A failed ASSERT_TRUE returns only from Start, not from the test, so the test's later checks
    // still run.
    ASSERT_TRUE(SetUpSettingsFile());
    WriteSettingsFile();
  }

  // A folder of the test's own: tests running at once never share a file.
  const TempFolder mTemp;
  // Declared after mTemp, so mTemp is built first and its path is valid here.
  const fs::path mAppData = mTemp.Path();
};

}  // namespace

TEST_F(SettingsFileTest, AFirstStartMakesTheFolderAndWritesEveryDefault) {
  Start();
  EXPECT_EQ(SettingsFilePath, File().string());
  EXPECT_EQ(FileText(), kFirstStartFile);
}

TEST_F(SettingsFileTest, AStartWithTheFolderButNoFileWritesTheSameFile) {
  fs::create_directories(Folder());
  Start();
  EXPECT_EQ(FileText(), kFirstStartFile);
}

TEST_F(SettingsFileTest, MissingKeysTakeTheReadersDefaultsAndAreWrittenBack) {
  // iovs is given but sigvs and monoinput are not, so those two take the reader's defaults, 32 and
  // 0.
  WriteFile("[audio]\ndriver=1\nindev=A\noutdev=B\nin1=3\nin2=4\nout1=5\nout2=6\niovs=256\nsr=48000\n"
            "[midi]\nindev=Keys\noutdev=Synth\ninchan=7\noutchan=8\n");
  Start();
  const StandaloneSettings& s = *CurrentSettings;
  EXPECT_EQ(s.driverType, 1);
  EXPECT_STREQ(s.audioInputDevice, "A");
  EXPECT_STREQ(s.audioOutputDevice, "B");
  EXPECT_EQ(s.firstInputChannel, 3);
  EXPECT_EQ(s.secondOutputChannel, 6);
  EXPECT_EQ(s.monoInput, 0);
  EXPECT_STREQ(s.signalVectorSize, "32");
  EXPECT_STREQ(s.ioVectorSize, "256");
  EXPECT_STREQ(s.midiInputDevice, "Keys");
  EXPECT_EQ(s.midiOutputChannel, 8);
  const std::string text = FileText();
  EXPECT_NE(text.find("monoinput=0\n"), std::string::npos) << text;
  EXPECT_NE(text.find("sigvs=32\n"), std::string::npos) << text;
}

TEST_F(SettingsFileTest, AFileWithoutAMidiSectionNamesNoPorts) {
  WriteFile("[audio]\ndriver=0\n");
  Start();
  EXPECT_STREQ(CurrentSettings->midiInputDevice, "no input");
  EXPECT_STREQ(CurrentSettings->midiOutputDevice, "no output");
  EXPECT_NE(FileText().find("[midi]\nindev=no input\noutdev=no output\ninchan=0\noutchan=0\n"),
            std::string::npos);
}

TEST_F(SettingsFileTest, NumbersKeepTheirLow16BitsAndTextsTheirFirst99Characters) {
  const std::string longName(120, 'x');
  WriteFile("[audio]\nin1=70000\noutdev=" + longName + "\n");
  Start();
  // 70000 minus 65536 is 4464, the value left in the low 16 bits.
  EXPECT_EQ(CurrentSettings->firstInputChannel, 4464);
  // Only the first 99 of the 120 characters are kept.
  EXPECT_EQ(std::string(CurrentSettings->audioOutputDevice), longName.substr(0, 99));
}

// A rate or size the program cannot run with is bounded where the stream
// starts; the file keeps what the user wrote.
TEST_F(SettingsFileTest, ARateOrSizeOutOfBoundsIsReadAndWrittenBackAsItStands) {
  // An empty iovs, a huge sigvs and a negative sr are kept as text, not clamped.
  WriteFile("[audio]\niovs=\nsigvs=1000000000\nsr=-1\n");
  Start();
  EXPECT_STREQ(CurrentSettings->ioVectorSize, "");
  EXPECT_STREQ(CurrentSettings->signalVectorSize, "1000000000");
  EXPECT_STREQ(CurrentSettings->sampleRate, "-1");
  EXPECT_NE(FileText().find("iovs=\nsigvs=1000000000\nsr=-1\n"), std::string::npos) << FileText();
}

TEST_F(SettingsFileTest, OtherSectionsAndKeysStay) {
  WriteFile("[audio]\ndriver=2\nmine=1\n[extra]\nkey=value\n");
  Start();
  const std::string text = FileText();
  EXPECT_NE(text.find("mine=1\n"), std::string::npos) << text;
  EXPECT_NE(text.find("[extra]\nkey=value\n"), std::string::npos) << text;
  EXPECT_EQ(CurrentSettings->driverType, 2);
}

// The folder query may return a path near its limit; the file's path is
// longer still and must arrive whole.
TEST_F(SettingsFileTest, ThePathHasNoLengthLimitOfItsOwn) {
  fs::path deep = mAppData;
  while (deep.string().size() < 240) deep /= "nested-folder";
  fs::create_directories(deep);
  apptest::SetLocalAppDataFolder(deep.string());
  Start();
  EXPECT_GT(SettingsFilePath.size(), 260u);
  EXPECT_EQ(SettingsFilePath, (deep / "BrivoxAxebench" / "settings.ini").string());
  EXPECT_TRUE(fs::exists(SettingsFilePath));
}

// Whatever the user's file-creation mask, nobody else may write the settings
// the program reads at every start.
TEST_F(SettingsFileTest, TheSettingsFolderIsPrivateToTheUser) {
  // With a zero mask, created folders would keep every permission bit the code asks for, so 0700
  // must come from the mode the code sets.
  const mode_t oldMask = umask(0);
  Start();
  // Restored at once, since the mask applies to the whole process.
  umask(oldMask);
  struct stat status {};
  ASSERT_EQ(stat(Folder().c_str(), &status), 0);
  // Only the owner's read, write and search bits may be set.
  EXPECT_EQ(status.st_mode & 0777, 0700u);
}

TEST_F(SettingsFileTest, WithoutAnApplicationDataFolderTheStepFails) {
  // An empty path makes the folder query fail.
  apptest::SetLocalAppDataFolder("");
  EXPECT_FALSE(SetUpSettingsFile());
  EXPECT_EQ(apptest::DebugTexts(),
            "could not retrieve the user's application data directory!\r\n");
}

TEST(StandaloneSettings, TextsCopiedIntoAFieldStopAt99Characters) {
  struct Row {
    size_t length;
    size_t kept;
  };
  // Each row gives the length copied and the length expected to remain: 0, 98 and 99 are kept
  // whole, while 100 and 250 are cut to 99.
  const Row rows[] = {{0, 0}, {98, 98}, {99, 99}, {100, 99}, {250, 99}};
  for (const Row& row : rows) {
    StandaloneSettings settings;
    // The array is filled with 'z' and has no terminator, so the result holds only a's only if the
    // copy ends the text itself.
    std::memset(settings.midiInputDevice, 'z', sizeof settings.midiInputDevice);
    CopySettingsText(settings.midiInputDevice, std::string(row.length, 'a').c_str());
    EXPECT_EQ(std::string(settings.midiInputDevice), std::string(row.kept, 'a')) << row.length;
  }
}
