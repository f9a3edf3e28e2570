#include "app/AudioDevices.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <string>
#include <vector>

#include "AppTestKit.h"
#include "StandInPlug.h"
#include "app/AudioStreamCallback.h"
#include "app/PluginInstance.h"
#include "app/SettingsFile.h"
#include "app/StandalonePlatform.h"

namespace {

// JACK with no server behind it: an RtAudio object whose every open fails,
// so the steps before the library's refuse can be watched.
class AudioDevicesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The name carries this process's id, and no JACK server by that name is started, so every
    // JACK open fails.
    setenv("JACK_DEFAULT_SERVER", ("axebench-no-server-" + std::to_string(getpid())).c_str(), 1);
    MakeSettingsRecords();
    mPlug = new StandInPlug;
    StorePluginInstance(mPlug);
    // The device lists and the two defaults are globals shared by every test. Each test starts
    // with none, and -1 means no default device.
    AudioDeviceNames.clear();
    InputCapableDevices.clear();
    OutputCapableDevices.clear();
    DefaultInputDevice = DefaultOutputDevice = -1;
    apptest::ClearDebugTexts();
  }
  void TearDown() override {
    // Audio is null when a test never selected a driver. Deleting null does nothing.
    delete Audio;
    Audio = nullptr;
    delete mPlug;
    StorePluginInstance(nullptr);
    DeleteSettingsRecords();
  }
  void UseJackWithoutServer() {
    // Driver number 1 is JACK in the fixed order the first test checks. SelectAudioDriver builds
    // Audio for it.
    CurrentSettings->driverType = 1;
    ASSERT_TRUE(SelectAudioDriver());
    ASSERT_EQ(Audio->getCurrentApi(), RtAudio::UNIX_JACK);
  }
  static AudioDeviceProbe Device(const char* name, unsigned in, unsigned out,
                                 bool probed = true, bool isDefault = false) {
    AudioDeviceProbe probe;
    probe.probed = probed;
    probe.name = name;
    probe.inputChannels = in;
    probe.outputChannels = out;
    // A device is flagged default only in a direction in which it has channels. For example,
    // Device("Mic", 2, 0, true, true) is the default input but not the default output.
    probe.isDefaultInput = isDefault && in > 0;
    probe.isDefaultOutput = isDefault && out > 0;
    return probe;
  }
  // The devices of the last start attempt, from its debug line.
  static std::string TriedDevices() {
    const std::string text = apptest::DebugTexts();
    // It finds the first "indev = ". The texts are cleared before each attempt, so that match is
    // the last attempt's. The result is empty when no start was tried.
    const size_t at = text.find("indev = ");
    return at == std::string::npos ? "" : text.substr(at);
  }
  // The devices that applying these settings tries; no server runs, so the
  // open fails.
  static std::string DevicesTriedFor(uint16_t driverType, const char* input, const char* output) {
    // Clearing first leaves only this attempt's line for TriedDevices.
    apptest::ClearDebugTexts();
    CurrentSettings->driverType = driverType;
    CopySettingsText(CurrentSettings->audioInputDevice, input);
    CopySettingsText(CurrentSettings->audioOutputDevice, output);
    ::testing::internal::CaptureStderr();
    EXPECT_FALSE(ApplyAudioSettings()) << "no server: the open fails";
    ::testing::internal::GetCapturedStderr();
    return TriedDevices();
  }

  // Owned by the fixture: made in SetUp and deleted in TearDown. Tests read its reset count, block
  // size and sample rate.
  StandInPlug* mPlug = nullptr;
};

}  // namespace

TEST(StandalonePlatform, DriversInTheirFixedOrderAndOutsideTheListTheFirst) {
  struct Row {
    unsigned driverType;
    RtAudio::Api api;
    const char* name;
    bool oneDevice;
  };
  // Numbers 0 to 2 are Pulse, JACK and ALSA. A number outside the list, 3 or 65535, falls back to
  // the first. Only JACK shares one device between input and output.
  const Row rows[] = {{0, RtAudio::LINUX_PULSE, "Pulse", false},
                      {1, RtAudio::UNIX_JACK, "Jack", true},
                      {2, RtAudio::LINUX_ALSA, "ALSA", false},
                      {3, RtAudio::LINUX_PULSE, "Pulse", false},
                      {65535, RtAudio::LINUX_PULSE, "Pulse", false}};
  EXPECT_EQ(AudioDriverCount(), 3u);
  for (const Row& row : rows) {
    EXPECT_EQ(AudioDriverApi(row.driverType), row.api) << row.driverType;
    EXPECT_EQ(AudioDriverName(row.driverType), row.name) << row.driverType;
    EXPECT_EQ(AudioDriverSharesOneDevice(row.driverType), row.oneDevice) << row.driverType;
  }
}

TEST_F(AudioDevicesTest, UnusableDevicesKeepTheirIndexButJoinNeitherList) {
  ::testing::internal::CaptureStdout();
  // Every probe is appended to AudioDeviceNames, so indices follow the probe order. Only probed
  // devices join the input and output lists. An unprobed device, and the Generic Low Latency ASIO
  // Driver even when probed, print an unsuccessful status and join neither list.
  AddAudioDevice(Device("Mic", 2, 0));
  AddAudioDevice(Device("Broken", 2, 2, false));
  AddAudioDevice(Device("Both", 4, 8, true, true));
  AddAudioDevice(Device("Generic Low Latency ASIO Driver", 2, 2));
  AddAudioDevice(Device("Speakers", 0, 2));
  EXPECT_EQ(::testing::internal::GetCapturedStdout(),
            "Broken: Probe Status = Unsuccessful\n"
            "Generic Low Latency ASIO Driver: Probe Status = Unsuccessful\n");
  EXPECT_EQ(AudioDeviceNames, (std::vector<std::string>{"Mic", "Broken", "Both",
                                                        "Generic Low Latency ASIO Driver",
                                                        "Speakers"}));
  // Mic at 0 has only inputs and Speakers at 4 only outputs. Both, at 2, joins both lists and,
  // being flagged, becomes both defaults.
  EXPECT_EQ(InputCapableDevices, (std::vector<uint32_t>{0, 2}));
  EXPECT_EQ(OutputCapableDevices, (std::vector<uint32_t>{2, 4}));
  EXPECT_EQ(DefaultInputDevice, 2);
  EXPECT_EQ(DefaultOutputDevice, 2);
}

// ALSA's probe throws for an index past its devices, as for a device that
// vanished between the count and the probe.
TEST_F(AudioDevicesTest, ADeviceWhoseProbeThrowsIsListedUnusable) {
  // Driver 2 is ALSA. Index 1000 lies past its devices, so its probe throws.
  CurrentSettings->driverType = 2;
  ::testing::internal::CaptureStderr();
  ASSERT_TRUE(SelectAudioDriver());
  // The throw is caught. A line naming the index goes to standard error, and the entry comes back
  // unprobed with the name "device 1000".
  const AudioDeviceProbe probe = ProbeAudioDevice(*Audio, 1000);
  EXPECT_NE(::testing::internal::GetCapturedStderr().find("audio device 1000:"),
            std::string::npos);
  EXPECT_FALSE(probe.probed);
  EXPECT_EQ(probe.name, "device 1000");
  ::testing::internal::CaptureStdout();
  // The unprobed entry still takes a name and an index but joins no list.
  AddAudioDevice(probe);
  EXPECT_EQ(::testing::internal::GetCapturedStdout(),
            "device 1000: Probe Status = Unsuccessful\n");
  EXPECT_EQ(AudioDeviceNames, std::vector<std::string>{"device 1000"});
  EXPECT_TRUE(InputCapableDevices.empty() && OutputCapableDevices.empty());
}

TEST_F(AudioDevicesTest, NamesAreFoundByExactTextFirstMatchFirst) {
  struct Row {
    const char* name;
    int32_t index;
  };
  // The match is on the whole text, case and trailing spaces included, and the first match wins.
  // With {"A", "B", "B"}, "B" is 1, while "b", "B " and the empty name are -1.
  const Row rows[] = {{"A", 0}, {"B", 1}, {"b", -1}, {"B ", -1}, {"", -1}, {"C", -1}};
  EXPECT_EQ(FindAudioDeviceIndex("A"), -1) << "empty list";
  AudioDeviceNames = {"A", "B", "B"};
  for (const Row& row : rows) EXPECT_EQ(FindAudioDeviceIndex(row.name), row.index) << row.name;
  // The lookup by index is checked: 2 gives the second "B", and -1 or 3 throw out_of_range.
  EXPECT_EQ(AudioDeviceNameAt(2), "B");
  EXPECT_THROW(AudioDeviceNameAt(-1), std::out_of_range);
  EXPECT_THROW(AudioDeviceNameAt(3), std::out_of_range);
}

// A settings field keeps 99 characters of a longer name, and that is how the
// device is found again.
TEST_F(AudioDevicesTest, ANameLongerThanAFieldIsFoundByWhatTheFieldKeeps) {
  const std::string longName(120, 'x');
  // The stored field keeps the first 99 characters, which equals entry 0 exactly. Entry 2 shares
  // 98 x's but ends in y, so it never matches.
  AudioDeviceNames = {std::string(99, 'x'), longName, longName.substr(0, 98) + "y"};
  StandaloneSettings settings;
  CopySettingsText(settings.audioOutputDevice, longName.c_str());
  EXPECT_EQ(FindAudioDeviceIndex(settings.audioOutputDevice), 0);
  AudioDeviceNames.erase(AudioDeviceNames.begin());
  // With entry 0 gone, the 120-character name, now at 0, is found by the 99 characters the field
  // keeps. A text of 98 x's, shorter than a full field, finds nothing.
  EXPECT_EQ(FindAudioDeviceIndex(settings.audioOutputDevice), 0);
  EXPECT_EQ(FindAudioDeviceIndex(longName.substr(0, 98).c_str()), -1);
}

TEST_F(AudioDevicesTest, SettingsCompareByEveryAudioFieldAndTextsUpToTheirEnd) {
  using Change = void (*)(StandaloneSettings&);
  // Each of the eleven changes alone must make CurrentSettings differ from DialogBackupSettings.
  const Change changes[] = {
      [](StandaloneSettings& s) { s.driverType = 1; },
      [](StandaloneSettings& s) { CopySettingsText(s.audioInputDevice, "X"); },
      [](StandaloneSettings& s) { CopySettingsText(s.audioOutputDevice, "X"); },
      [](StandaloneSettings& s) { CopySettingsText(s.sampleRate, "48000"); },
      [](StandaloneSettings& s) { CopySettingsText(s.ioVectorSize, "256"); },
      [](StandaloneSettings& s) { CopySettingsText(s.signalVectorSize, "64"); },
      [](StandaloneSettings& s) { s.firstInputChannel = 3; },
      [](StandaloneSettings& s) { s.secondInputChannel = 3; },
      [](StandaloneSettings& s) { s.firstOutputChannel = 3; },
      [](StandaloneSettings& s) { s.secondOutputChannel = 3; },
      [](StandaloneSettings& s) { s.monoInput = 1; },
  };
  for (size_t i = 0; i < sizeof changes / sizeof changes[0]; ++i) {
    *CurrentSettings = *DialogBackupSettings = StandaloneSettings();
    changes[i](*CurrentSettings);
    EXPECT_FALSE(SameAudioSettings()) << "change " << i;
  }
  *CurrentSettings = *DialogBackupSettings = StandaloneSettings();
  // Text fields compare only up to their terminating zero, so a stray 'q' past the empty sample
  // rate's end counts as equal. The MIDI input channel is not an audio field.
  CurrentSettings->sampleRate[50] = 'q';
  CurrentSettings->midiInputChannel = 5;
  EXPECT_TRUE(SameAudioSettings());
}

TEST(DecimalValue, ReadsAsTheStandardConversionDoes) {
  struct Row {
    const char* text;
    uint32_t value;
  };
  // As the rows show, leading spaces and a plus sign are read, reading stops at the first
  // non-digit, and text without digits gives 0. A -1 wraps to 4294967295, and 99999999999 gives
  // 2147483647.
  const Row rows[] = {{"48000", 48000}, {"", 0},     {"  12abc", 12},
                      {"abc", 0},       {"+7", 7},   {"-1", 4294967295u},
                      {"99999999999", 2147483647u}};
  for (const Row& row : rows) EXPECT_EQ(DecimalValue(row.text), row.value) << row.text;
}

TEST_F(AudioDevicesTest, ApplyFindsTheStoredDevicesOrLeavesTheStreamAlone) {
  UseJackWithoutServer();
  struct Row {
    uint16_t driverType;
    const char* input;
    const char* output;
    const char* tried;  // empty: no start attempted
  };
  // Stored names are looked up in the list built below: Mic 0, Card 1 (flagged default both ways),
  // Speakers 2. "Default Device" takes the flagged defaults. On JACK (1) the output device serves
  // input too. Number 7, outside the list, acts as Pulse. A missing name, or a name that differs
  // in case, starts nothing.
  const Row rows[] = {
      {0, "Mic", "Speakers", "indev = 0:Mic\noutdev = 2:Speakers\r\n"},
      {0, "Default Device", "Default Device", "indev = 1:Card\noutdev = 1:Card\r\n"},
      {1, "Mic", "Speakers", "indev = 2:Speakers\noutdev = 2:Speakers\r\n"},
      {7, "Card", "Speakers", "indev = 1:Card\noutdev = 2:Speakers\r\n"},
      {0, "Missing", "Speakers", ""},
      {0, "Mic", "Missing", ""},
      {0, "mic", "Speakers", ""},
  };
  AddAudioDevice(Device("Mic", 2, 0));
  AddAudioDevice(Device("Card", 2, 2, true, true));
  AddAudioDevice(Device("Speakers", 0, 2));
  for (const Row& row : rows) {
    EXPECT_EQ(DevicesTriedFor(row.driverType, row.input, row.output), row.tried)
        << row.input << "/" << row.output;
  }
  // With an empty list even the default name finds no device, so nothing starts.
  AudioDeviceNames.clear();
  CopySettingsText(CurrentSettings->audioOutputDevice, "Default Device");
  apptest::ClearDebugTexts();
  EXPECT_FALSE(ApplyAudioSettings());
  EXPECT_EQ(TriedDevices(), "") << "an empty list";
}

// PulseAudio flags no default device when two sinks share one description:
// the default name then plays through the first device of each direction.
TEST_F(AudioDevicesTest, WithoutAFlaggedDefaultTheDefaultNameTakesTheFirstDevices) {
  UseJackWithoutServer();
  struct Row {
    uint16_t driverType;
    const char* input;
    const char* output;
    const char* tried;
  };
  const Row rows[] = {
      {0, "Default Device", "Default Device", "indev = 1:Mic\noutdev = 0:Speakers\r\n"},
      {1, "Default Device", "Default Device", "indev = 0:Speakers\noutdev = 0:Speakers\r\n"},
      {0, "Card", "Default Device", "indev = 2:Card\noutdev = 0:Speakers\r\n"},
      {0, "Default Device", "Card", "indev = 1:Mic\noutdev = 2:Card\r\n"},
  };
  // No device is flagged, so both defaults stay -1. The default name takes Mic (1), the first
  // input, and Speakers (0), the first output. On JACK both directions use Speakers.
  AddAudioDevice(Device("Speakers", 0, 2));
  AddAudioDevice(Device("Mic", 2, 0));
  AddAudioDevice(Device("Card", 2, 2));
  for (const Row& row : rows) {
    EXPECT_EQ(DevicesTriedFor(row.driverType, row.input, row.output), row.tried)
        << row.driverType << " " << row.input << "/" << row.output;
  }
}

TEST_F(AudioDevicesTest, AFailedStartHasResetThePlugInAndKeepsTheRunningSettings) {
  UseJackWithoutServer();
  CopySettingsText(CurrentSettings->signalVectorSize, "64");
  CopySettingsText(CurrentSettings->sampleRate, "48000");
  CurrentSettings->monoInput = 1;
  ::testing::internal::CaptureStderr();
  // The rate 48000 and I/O size 256 passed here appear in the debug line beside the settings'
  // signal vector size, 64. No device is listed, so both indices show 0 with an empty name.
  EXPECT_FALSE(StartAudioStream(0, 0, 48000, 256, 2, 0, 0));
  ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(apptest::DebugTexts(),
            "\ntrying to start audio stream @ 48000 sr, 256 iovs, 64 sigvs\nindev = 0:\noutdev = "
            "0:\r\n");
  // Even though the open failed, the plug-in was reset once with block size 64 and rate 48000, and
  // SignalVectorFrames is 64. RunningSettings keeps mono input 0 although the current settings ask
  // for 1.
  EXPECT_EQ(mPlug->mResets, 1);
  EXPECT_EQ(mPlug->GetBlockSize(), 64);
  EXPECT_EQ(mPlug->GetSampleRate(), 48000.0);
  EXPECT_EQ(SignalVectorFrames, 64u);
  EXPECT_EQ(RunningSettings->monoInput, 0);
}

// What a hand edit or a damaged settings file leaves in the three numbers:
// the key's default takes the place of a value the program cannot run with,
// with one line of text, and the stored text stays.
TEST_F(AudioDevicesTest, ARateOrSizeOutOfBoundsIsReportedAndTheDefaultUsed) {
  using Field = char (StandaloneSettings::*)[StandaloneSettings::kTextSize];
  // Each key has values just outside and just inside its bounds: rate 1000 to 1536000, I/O size 32
  // to 8192, signal vector 16 to 1024.
  struct Key {
    const char* name;
    Field field;
    std::vector<const char*> bad;
    std::vector<const char*> good;
  };
  // In the order of the start's debug line.
  const Key keys[] = {
      {"sr", &StandaloneSettings::sampleRate, {"999", "1536001", "4294967295"},
       {"1000", "48000", "1536000"}},
      {"iovs", &StandaloneSettings::ioVectorSize, {"31", "8193", "1000000000"},
       {"32", "100", "8192"}},
      {"sigvs", &StandaloneSettings::signalVectorSize, {"15", "1025", "1000000000"},
       {"16", "20", "1024"}},
  };
  // Every key refuses these: negative, zero, empty, not a number, and too large for any bound.
  const std::vector<const char*> badForEvery = {"-1", "0", "", "abc", "99999999999999999999"};
  // Each stands in for a bad value, in the debug line's order: 44100 sr, 512 iovs, 32 sigvs.
  const std::string defaults[] = {"44100", "512", "32"};
  UseJackWithoutServer();
  AddAudioDevice(Device("Card", 2, 2));
  for (size_t k = 0; k < 3; ++k) {
    const Key& key = keys[k];
    std::vector<const char*> bad = badForEvery;
    bad.insert(bad.end(), key.bad.begin(), key.bad.end());
    for (const bool isBad : {true, false}) {
      for (const char* value : isBad ? bad : key.good) {
        const std::string name = std::string(key.name) + "=" + value;
        *CurrentSettings = StandaloneSettings();
        CopySettingsText(CurrentSettings->audioInputDevice, "Card");
        CopySettingsText(CurrentSettings->audioOutputDevice, "Card");
        // The member pointer writes only this key's text; the other two keys stay at their
        // defaults.
        CopySettingsText((*CurrentSettings).*key.field, value);
        apptest::ClearDebugTexts();
        ::testing::internal::CaptureStderr();
        EXPECT_FALSE(ApplyAudioSettings()) << "no server: the open fails";
        const std::string report = ::testing::internal::GetCapturedStderr();
        const size_t line = report.find("settings: " + name + " is not from ");
        EXPECT_EQ(line != std::string::npos, isBad) << name << "\n" << report;
        // At most one settings line appears for any value. When there is none, find and rfind both
        // give npos and still agree.
        EXPECT_EQ(report.find("settings: "), report.rfind("settings: ")) << "one line\n" << report;
        // The other two keys are at their defaults. This key shows its own value when good, or its
        // default when bad.
        std::string used[] = {defaults[0], defaults[1], defaults[2]};
        if (!isBad) used[k] = value;
        EXPECT_NE(apptest::DebugTexts().find("@ " + used[0] + " sr, " + used[1] + " iovs, " +
                                             used[2] + " sigvs"),
                  std::string::npos)
            << name << "\n" << apptest::DebugTexts();
        // The plug-in is set up for what the stream runs with: no size from
        // the file reaches its buffers unbounded.
        EXPECT_EQ(mPlug->GetBlockSize(), std::stoi(used[2])) << name;
        EXPECT_EQ(mPlug->GetSampleRate(), std::stod(used[0])) << name;
        // Only the value used is replaced; the field still holds the text that was set.
        EXPECT_STREQ((*CurrentSettings).*key.field, value) << "the stored text stays";
      }
    }
  }
}

// A first channel of 0 in the settings arrives as the last possible channel;
// the library would look for ports past the end of its tables.
TEST_F(AudioDevicesTest, AChannelOfZeroStartsNothing) {
  UseJackWithoutServer();
  AddAudioDevice(Device("Card", 2, 2));
  CopySettingsText(CurrentSettings->audioInputDevice, "Card");
  CopySettingsText(CurrentSettings->audioOutputDevice, "Card");
  // The start is refused before the plug-in is reset, so mResets stays 0. A failed open, by
  // contrast, resets it once.
  CurrentSettings->firstInputChannel = 0;
  ::testing::internal::CaptureStderr();
  EXPECT_FALSE(ApplyAudioSettings());
  EXPECT_NE(::testing::internal::GetCapturedStderr().find("no such channels"), std::string::npos);
  EXPECT_EQ(mPlug->mResets, 0);
}

// PulseAudio lists the monitor of every sink as an input, and flags one as
// its default source where no other input exists or the user set it so: the
// default name must not feed the amplifier its own output. A monitor chosen
// by name stays the user's.
TEST_F(AudioDevicesTest, TheDefaultInputTakesNoMonitorWhileAnotherInputExists) {
  UseJackWithoutServer();
  struct Row {
    std::vector<AudioDeviceProbe> devices;
    const char* input;
    const char* tried;  // empty: no start attempted
    const char* said;   // standard output
  };
  // Speakers is the flagged default output. The two own-monitor probes differ only in being
  // flagged as the default input.
  const AudioDeviceProbe speakers = Device("Speakers", 0, 2, true, true);
  const AudioDeviceProbe ownMonitor = Device("Monitor of Speakers", 2, 0);
  const AudioDeviceProbe flaggedOwnMonitor = Device("Monitor of Speakers", 2, 0, true, true);
  const AudioDeviceProbe otherMonitor = Device("Monitor of Headphones", 2, 0);
  const AudioDeviceProbe mic = Device("Mic", 2, 0);
  // A flagged or unflagged own monitor, and another sink's monitor, are all passed over for Mic.
  // With no other input, the other sink's monitor is taken. With only the own monitor, nothing
  // starts and "none found" is printed. A monitor named in the settings opens as asked, and
  // nothing is printed.
  const Row rows[] = {
      {{speakers, flaggedOwnMonitor, mic},
       "Default Device",
       "indev = 2:Mic\noutdev = 0:Speakers\r\n",
       "Default Device input: Mic\n"},
      {{speakers, otherMonitor, ownMonitor, mic},
       "Default Device",
       "indev = 3:Mic\noutdev = 0:Speakers\r\n",
       "Default Device input: Mic\n"},
      {{speakers, ownMonitor, otherMonitor},
       "Default Device",
       "indev = 2:Monitor of Headphones\noutdev = 0:Speakers\r\n",
       "Default Device input: Monitor of Headphones\n"},
      {{speakers, flaggedOwnMonitor}, "Default Device", "", "Default Device input: none found\n"},
      {{speakers, ownMonitor, mic},
       "Monitor of Speakers",
       "indev = 1:Monitor of Speakers\noutdev = 0:Speakers\r\n",
       ""},
  };
  for (const Row& row : rows) {
    // The lists are emptied for every row, so the indices follow that row's devices alone.
    AudioDeviceNames.clear();
    InputCapableDevices.clear();
    OutputCapableDevices.clear();
    DefaultInputDevice = DefaultOutputDevice = -1;
    for (const AudioDeviceProbe& device : row.devices) AddAudioDevice(device);
    ::testing::internal::CaptureStdout();
    apptest::ClearDebugTexts();
    CurrentSettings->driverType = 0;
    CopySettingsText(CurrentSettings->audioInputDevice, row.input);
    CopySettingsText(CurrentSettings->audioOutputDevice, "Default Device");
    ::testing::internal::CaptureStderr();
    EXPECT_FALSE(ApplyAudioSettings());
    ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), row.said) << row.tried;
    EXPECT_EQ(TriedDevices(), row.tried) << row.said;
  }
}

// A one-channel source (a guitar interface, often) refuses a stream of two
// input channels: the stream opens with the channels the device has.
TEST_F(AudioDevicesTest, AOneChannelInputOpensWithItsOneChannel) {
  UseJackWithoutServer();
  struct Row {
    const char* input;
    uint32_t channels;
  };
  // The stream takes the device's input channels, at most two: Guitar opens with 1, Mic with 2,
  // and Card's 8 give 2. Broken is found by name though unprobed and opens with 2.
  const Row rows[] = {{"Guitar", 1}, {"Mic", 2}, {"Card", 2}, {"Broken", 2}};
  AddAudioDevice(Device("Speakers", 0, 2));
  AddAudioDevice(Device("Guitar", 1, 0));
  AddAudioDevice(Device("Mic", 2, 0));
  AddAudioDevice(Device("Card", 8, 8));
  ::testing::internal::CaptureStdout();
  // Capturing swallows the unsuccessful-status line printed for Broken.
  AddAudioDevice(Device("Broken", 1, 0, false));
  ::testing::internal::GetCapturedStdout();
  for (const Row& row : rows) {
    // Zeroing first shows that each attempt sets StreamInputChannels itself.
    StreamInputChannels = 0;
    EXPECT_NE(DevicesTriedFor(0, row.input, "Speakers"), "") << row.input;
    EXPECT_EQ(StreamInputChannels, row.channels) << row.input;
  }
  // The global goes back to two, the value the other tests expect.
  StreamInputChannels = 2;
}
