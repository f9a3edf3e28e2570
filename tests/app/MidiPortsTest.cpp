/*
 * Tests the MIDI helpers: finding a port by name, switching a port and reporting its failure, the
 * input callback's channel filter and message packing, the rate limit on its length reports, the
 * MIDI settings comparison, and port selection when a stored port is gone. Port lookup and
 * switching run against the small fakes here. The fixture tests go through the global settings
 * records, the stored plug-in instance and the global MIDI objects. SetUp puts the report limiter
 * on the still clock gNow, so each test moves time by hand, and TearDown gives it the steady clock
 * back.
 */
#include "app/MidiPorts.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "AppTestKit.h"
#include "StandInPlug.h"
#include "TempFolder.h"
#include "app/MidiPortList.h"
#include "app/MidiPortSwitch.h"
#include "app/PluginInstance.h"
#include "app/SettingsFile.h"
#include "app/UnexpectedMidiReport.h"

namespace {

// The clock of the MIDI input callback's reports: it stands still until a
// test moves it.
ReportRateLimiter::TimePoint gNow;
// Handed to RestartUnexpectedMidiReports, so a report's time is whatever the test has set gNow to.
ReportRateLimiter::TimePoint Now() { return gNow; }

// Counts and names ports as the MIDI objects do.
struct FakePorts {
  std::vector<std::string> names;
  unsigned getPortCount() { return static_cast<unsigned>(names.size()); }
  // at() throws std::out_of_range for a port past the end of names.
  std::string getPortName(unsigned p) { return names.at(p); }
};

// A port whose close or open can be made to fail as the library's do.
struct FakePort {
  // Counts every try, failing ones too; a failing close throws before open is cleared, so the port
  // stays open.
  void closePort() {
    ++closes;
    if (failClose) throw RtMidiError("the port would not close", RtMidiError::DRIVER_ERROR);
    open = false;
  }
  // A failing open throws before anything is recorded: the port stays closed and openedPort and
  // openedName keep their values.
  void openPort(unsigned port, const std::string& name) {
    if (failOpen) throw RtMidiError("the port would not open", RtMidiError::DRIVER_ERROR);
    open = true;
    openedPort = port;
    openedName = name;
  }
  // Only the name is recorded; openedPort keeps whatever it held.
  void openVirtualPort(const std::string& name) {
    if (failOpen) throw RtMidiError("the port would not open", RtMidiError::DRIVER_ERROR);
    open = true;
    openedName = name;
  }
  bool failClose = false;
  bool failOpen = false;
  bool open = false;
  int closes = 0;
  // Starts away from 1, the port the switch test expects, so a port never opened by number cannot
  // pass that check.
  unsigned openedPort = 99;
  std::string openedName;
};

class MidiPortsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    MakeSettingsRecords();
    mPlug = new StandInPlug;
    StorePluginInstance(mPlug);
    apptest::ClearDebugTexts();
    // The clock starts an hour past its epoch, and tests only add to it from there.
    gNow = ReportRateLimiter::TimePoint(std::chrono::hours(1));
    RestartUnexpectedMidiReports(Now);
  }
  void TearDown() override {
    // The steady clock goes back before anything is freed, so later tests report on real time.
    RestartUnexpectedMidiReports(std::chrono::steady_clock::now);
    // Tests that made MidiIn or MidiOut leave them here; deleting a null pointer does nothing, and
    // the reset keeps the next test from seeing freed objects.
    delete MidiIn;
    delete MidiOut;
    MidiIn = nullptr;
    MidiOut = nullptr;
    delete mPlug;
    StorePluginInstance(nullptr);
    DeleteSettingsRecords();
  }

  StandInPlug* mPlug = nullptr;
};

}  // namespace

// "off" is 0 whatever the ports; a port at index p is p + 1, so "B" in {A, B} is 2. Names match
// case by case ("a" is not "A", "OFF" is not "off"), a duplicate name gives its first index (1 for
// "A" in {A, B, A}), and any name not found is -1.
TEST(MidiPortList, OffIsZeroAndPortPIsPPlusOne) {
  struct Row {
    std::vector<std::string> ports;
    const char* name;
    int32_t number;
  };
  const Row rows[] = {
      {{}, "off", 0},          {{"A", "B"}, "off", 0},   {{}, "A", -1},
      {{"A", "B"}, "B", 2},    {{"A", "B"}, "OFF", -1},  {{"OFF"}, "OFF", 1},
      {{"A", "B", "A"}, "A", 1}, {{"A", "B"}, "a", -1},
  };
  for (const Row& row : rows) {
    FakePorts ports{row.ports};
    EXPECT_EQ(FindMidiPortNumber(ports, row.name), row.number) << row.name;
  }
  FakePorts ports{{"A", "B"}};
  std::vector<std::string> list;
  // "off" comes first, so a name's place in this list equals the number FindMidiPortNumber gives
  // it.
  AppendMidiPortNames(ports, &list);
  EXPECT_EQ(list, (std::vector<std::string>{"off", "A", "B"}));
}

TEST(MidiPortSwitch, APortThatFailsIsReportedAndLeftClosed) {
  struct Row {
    bool failClose;
    bool failOpen;
    int32_t number;
    const char* failure;
  };
  const Row rows[] = {{false, false, 2, ""},
                      {false, true, 2, "the port would not open"},
                      {true, false, 2, "the port would not close"},
                      {true, false, 0, "the port would not close"},
                      {false, false, 0, ""}};
  for (const Row& row : rows) {
    FakePort port;
    port.open = true;
    port.failClose = row.failClose;
    port.failOpen = row.failOpen;
    // Starts as "stale" to show that a call without a failure empties the text rather than leaving
    // it.
    std::string failure = "stale";
    ::testing::internal::CaptureStderr();
    SwitchMidiPort(port, row.number, "RtMidi Input", "input", "Keys", &failure);
    const std::string report = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(failure, row.failure);
    if (*row.failure) {
      EXPECT_EQ(report, std::string("MIDI input \"Keys\": ") + row.failure + "\n");
    } else {
      EXPECT_EQ(report, "");
    }
    // A port ends open only when nothing failed and a port was chosen; number 0 only closes.
    const bool opened = !*row.failure && row.number > 0;
    // A failing close leaves the fake open, so the open state is not checked in those rows.
    if (!row.failClose) {
      EXPECT_EQ(port.open, opened) << row.failure;
    }
    if (opened) {
      // Number 2 opens library port 1: the "off" entry at 0 moves each port up by one.
      EXPECT_EQ(port.openedPort, 1u);
      EXPECT_EQ(port.openedName, "RtMidi Input");
    }
  }
}

TEST_F(MidiPortsTest, OnlyMessagesOfTheChosenChannelReachThePlugIn) {
  struct Row {
    uint16_t channel;
    std::vector<unsigned char> bytes;
    bool passes;
  };
  // The filter compares the status byte's low four bits plus one with the channel, system bytes
  // included: 0xFA has low bits 10, so it passes on channel 11 and is held on channel 1. Channel 0
  // passes any message, 17 matches none, and an empty message never passes.
  const Row rows[] = {
      {0, {0x90, 60, 100}, true},  {1, {0x90, 60, 100}, true},  {1, {0x91, 60, 100}, false},
      {2, {0xB1, 7, 1}, true},     {16, {0xCF, 5}, true},       {11, {0xFA}, true},
      {13, {0xFC}, true},          {1, {0xFA}, false},          {17, {0x90, 60, 100}, false},
      {0, {}, false},
  };
  for (const Row& row : rows) {
    CurrentSettings->midiInputChannel = row.channel;
    std::vector<unsigned char> message = row.bytes;
    // The plug-in keeps earlier rows' messages, so only the difference counts.
    const size_t before = mPlug->ReceivedMidiCount();
    OnMidiInput(0.0, &message, nullptr);
    EXPECT_EQ(mPlug->ReceivedMidiCount() - before, row.passes ? 1u : 0u)
        << row.channel << " " << (row.bytes.empty() ? -1 : row.bytes[0]);
  }
}

TEST_F(MidiPortsTest, ShortMessagesFillTheRecordWithZerosAndLongOnesAreDropped) {
  CurrentSettings->midiInputChannel = 0;
  std::vector<unsigned char> start{0xFA}, program{0xC3, 9}, note{0x93, 64, 99},
      tooLong{0x90, 1, 2, 3};
  // The four-byte message is dropped; the other three pass on channel 0 and are padded with zeros
  // to three bytes.
  for (auto* message : {&start, &program, &note, &tooLong}) OnMidiInput(0.0, message, nullptr);
  const std::vector<IMidiMsg> received = mPlug->ReceivedMidi();
  ASSERT_EQ(received.size(), 3u);
  const unsigned char expected[3][3] = {{0xFA, 0, 0}, {0xC3, 9, 0}, {0x93, 64, 99}};
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(received[i].mOffset, 0);
    EXPECT_EQ(received[i].mStatus, expected[i][0]);
    EXPECT_EQ(received[i].mData1, expected[i][1]);
    EXPECT_EQ(received[i].mData2, expected[i][2]);
  }
  EXPECT_EQ(apptest::DebugTexts(), "NOT EXPECTING 4 midi callback msg len\r\n");
}

// Running status packs several messages into one event; a device sending
// thousands a second must not flood the debug output.
TEST_F(MidiPortsTest, ABurstOfLongMessagesGivesAFewLinesThenTheCountLeftOut) {
  const std::string line = "NOT EXPECTING 7 midi callback msg len\r\n";
  // One status byte and three note pairs: seven bytes, too long for one record.
  std::vector<unsigned char> runningStatus{0x90, 60, 100, 62, 100, 64, 100};
  // 1000 calls 500 microseconds apart cover half a second, and only five of them give a line.
  for (int i = 0; i < 1000; ++i) {
    OnMidiInput(0.0, &runningStatus, nullptr);
    gNow += std::chrono::microseconds(500);
  }
  std::string lines;
  for (int i = 0; i < 5; ++i) lines += line;
  EXPECT_EQ(apptest::DebugTexts(), lines) << "half a second: five lines";
  apptest::ClearDebugTexts();
  // One second after the first call: the next report first gives the 995 held back (1000 - 5),
  // then five lines, and holds the other two of the seven.
  gNow += std::chrono::milliseconds(500);
  for (int i = 0; i < 7; ++i) OnMidiInput(0.0, &runningStatus, nullptr);
  EXPECT_EQ(apptest::DebugTexts(),
            "995 more NOT EXPECTING midi callback msg len reports left out\r\n" + lines)
      << "a second on: the count, then five lines again";
  apptest::ClearDebugTexts();
  // Another second on: the count of those two, then this call's own line.
  gNow += std::chrono::seconds(1);
  OnMidiInput(0.0, &runningStatus, nullptr);
  EXPECT_EQ(apptest::DebugTexts(),
            "2 more NOT EXPECTING midi callback msg len reports left out\r\n" + line);
  // No message of seven bytes ever reached the plug-in.
  EXPECT_EQ(mPlug->ReceivedMidiCount(), 0u);
}

TEST_F(MidiPortsTest, SettingsCompareByEveryMidiField) {
  using Change = void (*)(StandaloneSettings&);
  const Change changes[] = {
      [](StandaloneSettings& s) { CopySettingsText(s.midiInputDevice, "Keys"); },
      [](StandaloneSettings& s) { CopySettingsText(s.midiOutputDevice, "Synth"); },
      [](StandaloneSettings& s) { s.midiInputChannel = 2; },
      [](StandaloneSettings& s) { s.midiOutputChannel = 2; },
  };
  for (Change change : changes) {
    *CurrentSettings = *DialogBackupSettings = StandaloneSettings();
    change(*CurrentSettings);
    EXPECT_FALSE(SameMidiSettings());
  }
  *CurrentSettings = *DialogBackupSettings = StandaloneSettings();
  // The driver is not a MIDI field, and the change inside the input name's array lies past the
  // name's end, so the records still compare equal.
  CurrentSettings->driverType = 2;
  CurrentSettings->midiInputDevice[60] = 'q';
  EXPECT_TRUE(SameMidiSettings());
}

TEST_F(MidiPortsTest, WithoutObjectsNothingIsSelectedOrListed) {
  // After SetUp MidiIn and MidiOut are null: neither select succeeds and the scan lists nothing.
  EXPECT_FALSE(SelectMidiInput("off"));
  EXPECT_FALSE(SelectMidiOutput("off"));
  ScanMidiPorts();
  EXPECT_TRUE(MidiInputPorts.empty());
  EXPECT_TRUE(MidiOutputPorts.empty());
}

// JACK without a server has no ports: every stored name but "off" is gone.
TEST_F(MidiPortsTest, AStoredPortThatIsGoneTurnsOffInTheFile) {
  // A server name with the process id, so no server of that name runs and parallel runs differ.
  setenv("JACK_DEFAULT_SERVER", ("axebench-no-server-" + std::to_string(getpid())).c_str(), 1);
  const TempFolder folder;
  const std::string file = folder / "settings.ini";
  // Selecting a port writes the settings file at this path, here inside the temporary folder.
  SettingsFilePath = file;
  MidiIn = new RtMidiIn(RtMidi::UNIX_JACK, "RtMidi Input Client");
  MidiOut = new RtMidiOut(RtMidi::UNIX_JACK, "RtMidi Output Client");
  CopySettingsText(CurrentSettings->midiInputDevice, "no input");
  CopySettingsText(CurrentSettings->midiOutputDevice, "Synth");
  std::string failure = "stale";
  // The select succeeds though the port is gone: the stored name becomes "off" and the failure
  // text is emptied.
  EXPECT_TRUE(SelectMidiInput(CurrentSettings->midiInputDevice, &failure));
  EXPECT_EQ(failure, "");
  EXPECT_STREQ(CurrentSettings->midiInputDevice, "off");
  EXPECT_TRUE(SelectMidiOutput(CurrentSettings->midiOutputDevice));
  EXPECT_STREQ(CurrentSettings->midiOutputDevice, "off");
  std::stringstream text;
  text << std::ifstream(file).rdbuf();
  // The file's [midi] section then holds "off" for both directions.
  EXPECT_NE(text.str().find("[midi]\nindev=off\noutdev=off\n"), std::string::npos) << text.str();
}
