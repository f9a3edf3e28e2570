// The macOS variant with MIDI ports and a running stream on a JACK server of
// the test's own: the order of its start-up, and the Preferences dialog's
// set-up button with and without a stream.

#include <gtest/gtest.h>
#include <rtmidi/RtMidi.h>

#include <filesystem>
#include <string>
#include <vector>

#include "AppTestKit.h"
#include "MacJackKit.h"
#include "app/AudioDevices.h"
#include "app/MidiPorts.h"
#include "app/PluginInstance.h"
#include "app/PreferencesDialog.h"
#include "app/ProgramStartUp.h"
#include "app/ResourceIds.h"
#include "app/SettingsFile.h"
#include "app/ShutDownStandalone.h"
#include "app/macos/CommandLauncher.h"
#include "app/macos/MacAudioDriver.h"
#include "tests/platform/winapi/support/SimulatedUser.h"

namespace fs = std::filesystem;

namespace {

using Steps = std::vector<std::string>;

Steps& RecordedSteps() {
  static Steps steps;
  return steps;
}

// How far the start-up has come, as the program's devices and ports show
// it.
std::string Progress() {
  const bool midiOpen = MidiIn && MidiIn->isPortOpen() && MidiOut && MidiOut->isPortOpen();
  return std::string(AudioDeviceNames.empty() ? "devices unscanned" : "devices scanned") +
         (MidiInputPorts.empty() ? ", ports unscanned" : ", ports scanned") +
         (midiOpen ? ", MIDI open" : ", MIDI closed");
}

// A plug-in that notes how far the start-up has come each time it reaches
// the plug-in: when it makes it, restores a preset, and readies it for the
// stream.
class StepRecordingPlug : public IPlugStandalone {
 public:
  explicit StepRecordingPlug(const IPlugInstanceInfo& info)
      : IPlugStandalone(info, 1, "1-1 2-2", 1, "Steps", "", "Tester", 0x10000, 1, 2, 0, true, false,
                        false) {
    GetParam(0)->InitDouble("Level", 0.5, 0.0, 1.0, 0.01);
    MakePresetFromNamedParams("Quiet", {{0, 0.25}});
    Note("made");
  }

  void InformHostOfProgramChange() override {
    Note("preset " + std::to_string(GetCurrentPresetIdx()));
  }
  void Reset() override { Note("stream set-up"); }

 private:
  static void Note(const std::string& step) { RecordedSteps().push_back(step + ": " + Progress()); }
};

// The name under which the library lists the port of that client.
template <typename Ports>
std::string PortName(const std::string& client) {
  Ports ports(MidiApi(), "axebench-lister");
  for (unsigned p = 0; p < ports.getPortCount(); ++p) {
    if (ports.getPortName(p).find(client) != std::string::npos) return ports.getPortName(p);
  }
  return "";
}

class MacOnJackTest : public MacJackTest {};

}  // namespace

// The loaded message brings up the devices, then the plug-in with preset 0,
// then the stored MIDI ports, then the stream.
TEST_F(MacOnJackTest, TheStartUpScansMakesThePlugInRestoresPresetZeroThenOpensMidiThenAudio) {
  constexpr int kRuns = 5;
  constexpr size_t kStepsOfAStartWithAStream = 3;
  const OtherMidiProgram other;
  const std::string keysPort = PortName<RtMidiIn>("axebench-keys");
  const std::string synthPort = PortName<RtMidiOut>("axebench-synth");
  ASSERT_FALSE(keysPort.empty());
  ASSERT_FALSE(synthPort.empty());
  fs::create_directories(SettingsFolder());
  WriteFile(SettingsFile(),
            "[audio]\nindev=system\noutdev=system\nsr=" + std::to_string(JackServer::kRate) +
                "\niovs=" + std::to_string(JackServer::kPeriod) + "\n[midi]\nindev=" + keysPort +
                "\noutdev=" + synthPort + "\n");
  // The server's driver stands in for the variant's one.
  const RtAudio::Api savedDriver = MacAudioDriver;
  MacAudioDriver = RtAudio::UNIX_JACK;
  ProgramPlugMaker = [](RtMidiOut* midiOut, const uint16_t* midiOutputChannel) {
    IPlugInstanceInfo info;
    info.mRtMidiOut = midiOut;
    info.mMidiOutChan = midiOutputChannel;
    return static_cast<IPlugStandalone*>(new StepRecordingPlug(info));
  };
  // A loaded server now and then refuses a client: a start in which it
  // refused the stream's tells nothing of the order, and runs again.
  for (int run = 0; run < kRuns && RecordedSteps().size() < kStepsOfAStartWithAStream; ++run) {
    AudioDeviceNames.clear();
    MidiInputPorts.clear();
    MidiOutputPorts.clear();
    RecordedSteps().clear();
    winapi::WhenIdle([] { winapi::PickMenuItem(MenuBar(), IDM_QUIT); });
    Run();
  }
  MacAudioDriver = savedDriver;
  EXPECT_EQ(RecordedSteps(), (Steps{"made: devices scanned, ports scanned, MIDI closed",
                                    "preset 0: devices scanned, ports scanned, MIDI closed",
                                    "stream set-up: devices scanned, ports scanned, MIDI open"}));
}

// The dialog over the server's devices: one driver, the input list always
// its own, and the set-up button at hand whether a stream runs or not; the
// button leaves the stream and the dialog as they are.
TEST_F(MacOnJackTest, ThePreferencesOfferOneDriverAndTheSetUpApplicationWhateverTheStream) {
  std::vector<std::string> launched;
  const auto savedLauncher = RunCommandLine;
  RunCommandLine = [&](const char* commandLine) { launched.push_back(commandLine); };
  for (const bool streaming : {false, true}) {
    SCOPED_TRACE(streaming ? "a running stream" : "no stream");
    launched.clear();
    MakeSettingsRecords();
    StorePluginInstance(new StandInPlug());
    // The server's driver stands in for the variant's one.
    Audio = new RtAudio(RtAudio::UNIX_JACK);
    ASSERT_TRUE(apptest::ScanUntilListed("system"));
    StandaloneSettings& s = *CurrentSettings;
    CopySettingsText(s.audioInputDevice, "system");
    CopySettingsText(s.audioOutputDevice, "system");
    CopySettingsText(s.sampleRate, std::to_string(JackServer::kRate).c_str());
    CopySettingsText(s.ioVectorSize, std::to_string(JackServer::kPeriod).c_str());
    if (streaming) {
      ASSERT_TRUE(apptest::ApplyUntilRunning());
    }
    ASSERT_EQ(Audio->isStreamRunning(), streaming);

    const HWND dialog = SWELL_CreateDialog(SWELL_DialogResources, IDD_PREFERENCES, nullptr,
                                           PreferencesDialogProc, 0);
    ASSERT_NE(dialog, nullptr);
    const auto shown = [&](int id) {
      char text[64] = "";
      const LRESULT at = SendDlgItemMessageA(dialog, id, CB_GETCURSEL, 0, 0);
      SendDlgItemMessageA(dialog, id, CB_GETLBTEXT, at, reinterpret_cast<LPARAM>(text));
      return std::string(text);
    };
    EXPECT_EQ(SendDlgItemMessageA(dialog, IDC_DRIVER_TYPE, CB_GETCOUNT, 0, 0), 1);
    EXPECT_EQ(shown(IDC_DRIVER_TYPE), "Pulse");
    EXPECT_TRUE(IsWindowEnabled(GetDlgItem(dialog, IDC_INPUT_DEVICE)));
    EXPECT_EQ(shown(IDC_INPUT_DEVICE), "system");
    EXPECT_EQ(shown(IDC_OUTPUT_DEVICE), "system");
    EXPECT_TRUE(IsWindowEnabled(GetDlgItem(dialog, IDC_DRIVER_SETUP)));
    ShowWindow(dialog, SW_SHOW);
    winapi::Click(GetDlgItem(dialog, IDC_DRIVER_SETUP));
    winapi::RunUntilIdle();
    EXPECT_EQ(launched,
              std::vector<std::string>{"open \"/Applications/Utilities/Audio MIDI Setup.app\""});
    EXPECT_TRUE(IsWindow(dialog)) << "the dialog stays open";
    EXPECT_EQ(Audio->isStreamRunning(), streaming);
    DestroyWindow(dialog);
    ShutDownStandalone();
  }
  RunCommandLine = savedLauncher;
}
