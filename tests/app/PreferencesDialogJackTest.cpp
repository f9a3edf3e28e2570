#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "AppTestKit.h"
#include "JackServerSuite.h"
#include "StandInPlug.h"
#include "TempFolder.h"
#include "app/AudioDevices.h"
#include "app/linux/DriverControlProgram.h"
#include "app/PluginInstance.h"
#include "app/PreferencesDialog.h"
#include "app/linux/PreferencesResource.h"
#include "app/ResourceIds.h"
#include "app/SettingsFile.h"
#include "app/StandalonePlatform.h"
#include "platform/winapi/Windows.h"
#include "tests/platform/winapi/support/SimulatedUser.h"

namespace {

unsigned DriverFor(RtAudio::Api api) {
  for (unsigned d = 0; d < AudioDriverCount(); ++d) {
    if (AudioDriverApi(d) == api) return d;
  }
  return 0;
}

// The dialog against a JACK server of the test's own: a stream that runs,
// and the devices the server lists ("system", two channels each way).
class PreferencesDialogJackTest : public JackServerSuite {
 protected:
  // Without a server every test fails, the first with the reason.
  void SetUp() override {
    ASSERT_TRUE(sServer->Ready()) << sServer->FailureOnce();
    winapi::SetScreenSize(1280, 1024);
    SettingsFilePath = mFolder / "settings.ini";
    MakeSettingsRecords();
    StorePluginInstance(&mPlug);
    mSavedLauncher = StartDriverControlProgram;
    StartDriverControlProgram = [this] {
      ++mLaunches;
      return true;
    };
    RegisterPreferencesDialog();
    StandaloneSettings& s = *CurrentSettings;
    s.driverType = static_cast<uint16_t>(DriverFor(RtAudio::UNIX_JACK));
    CopySettingsText(s.audioInputDevice, "system");
    CopySettingsText(s.audioOutputDevice, "system");
    CopySettingsText(s.sampleRate, std::to_string(JackServer::kRate).c_str());
    CopySettingsText(s.ioVectorSize, "256");
    ASSERT_TRUE(SelectAudioDriver());
    ASSERT_TRUE(apptest::ScanUntilListed("system"));
  }

  void TearDown() override {
    if (!sServer->Ready()) return;
    for (HWND window = FindWindowA(nullptr, nullptr); window;
         window = FindWindowA(nullptr, nullptr)) {
      DestroyWindow(window);
    }
    winapi::RunUntilIdle();
    CloseAnyStream();
    delete Audio;
    Audio = nullptr;
    StartDriverControlProgram = mSavedLauncher;
    StorePluginInstance(nullptr);
    DeleteSettingsRecords();
  }

  static bool Running() { return Audio && Audio->isStreamRunning(); }

  static void CloseAnyStream() {
    if (!Audio || !Audio->isStreamOpen()) return;
    if (Audio->isStreamRunning()) Audio->abortStream();
    Audio->closeStream();
  }

  static INT_PTR RunModal(std::vector<std::function<void(HWND)>> steps) {
    for (auto& step : steps) {
      winapi::WhenIdle([step] { step(FindWindowA(nullptr, "Preferences")); });
    }
    return DialogBoxParamA(GetModuleHandleA(nullptr), MAKEINTRESOURCE(IDD_PREFERENCES), nullptr,
                           PreferencesDialogProc, 0);
  }

  static void Press(HWND dialog, int id) { winapi::Click(GetDlgItem(dialog, id)); }

  TempFolder mFolder;
  StandInPlug mPlug;
  int mLaunches = 0;
  std::function<bool()> mSavedLauncher;
};

// A loaded server now and then refuses a client: a run in which it refused
// the stream's tells nothing, and runs again.
TEST_F(PreferencesDialogJackTest, DriverSetupStartsTheControlProgramWhileTheStreamRuns) {
  bool ranBeforeApply = true;
  bool ranAfterApply = false;
  int launchesBeforeApply = -1;
  for (int run = 0; run < 5 && !ranAfterApply; ++run) {
    CloseAnyStream();
    mLaunches = 0;
    RunModal({
        [&](HWND d) {
          ranBeforeApply = Running();
          Press(d, IDC_DRIVER_SETUP);
        },
        [&](HWND d) {
          launchesBeforeApply = mLaunches;
          Press(d, IDC_APPLY);
        },
        [&](HWND d) {
          ranAfterApply = Running();
          Press(d, IDC_DRIVER_SETUP);
        },
        [](HWND d) { Press(d, IDOK); },
    });
  }
  EXPECT_FALSE(ranBeforeApply);
  EXPECT_EQ(launchesBeforeApply, 0) << "no stream, no control program";
  EXPECT_TRUE(ranAfterApply) << "the server refused every stream";
  EXPECT_EQ(mLaunches, 1);
}

// A loaded server now and then refuses the client of the dialog's device
// scan; a run whose scan it refused tells nothing, and runs again.
TEST_F(PreferencesDialogJackTest, ADriverChangeNamesTheNewDriversFirstDevicesAndOkStartsThem) {
  StandaloneSettings& s = *CurrentSettings;
  INT_PTR result = 0;
  std::string shownRate;
  bool listed = false;
  for (int run = 0; run < 5 && !listed; ++run) {
    s.driverType = static_cast<uint16_t>(DriverFor(RtAudio::LINUX_PULSE));
    CopySettingsText(s.audioInputDevice, "Mic");
    CopySettingsText(s.audioOutputDevice, "Speakers");
    s.firstOutputChannel = 3;
    s.secondOutputChannel = 4;
    // A rate the server does not run at: it takes only its own.
    CopySettingsText(s.sampleRate, "44100");
    ASSERT_TRUE(SelectAudioDriver());
    ScanAudioDevices();
    const int jack = static_cast<int>(DriverFor(RtAudio::UNIX_JACK));
    result = RunModal({
        [&](HWND d) { winapi::ChooseComboItem(GetDlgItem(d, IDC_DRIVER_TYPE), jack); },
        [&](HWND d) {
          listed = FindAudioDeviceIndex("system") >= 0;
          char text[16] = {};
          GetWindowTextA(GetDlgItem(d, IDC_SAMPLING_RATE), text, sizeof text);
          shownRate = text;
          Press(d, IDOK);
        },
    });
  }
  ASSERT_TRUE(listed) << "the server refused every scan";
  EXPECT_EQ(result, IDOK);
  EXPECT_STREQ(s.audioInputDevice, "system");
  EXPECT_STREQ(s.audioOutputDevice, "system");
  EXPECT_EQ(s.firstOutputChannel, 1);
  EXPECT_EQ(shownRate, std::to_string(JackServer::kRate)) << "the server's rate";
  EXPECT_EQ(s.sampleRate, std::to_string(JackServer::kRate));
  EXPECT_TRUE(Running()) << "OK started the changed settings";
}

// Cancel leaves the program as it was when the dialog opened, whether the
// records still differ (a driver switched away) or are equal again (switched
// away and back): the stream runs again if it ran, and stays closed if not.
TEST_F(PreferencesDialogJackTest, CancelLeavesTheStreamAsAtTheOpening) {
  const int pulse = static_cast<int>(DriverFor(RtAudio::LINUX_PULSE));
  const int jack = static_cast<int>(DriverFor(RtAudio::UNIX_JACK));
  struct Row {
    const char* switches;
    bool runsAtOpening;
    std::vector<int> drivers;
  };
  const Row rows[] = {
      {"away", true, {pulse}},
      {"away and back", true, {pulse, jack}},
      {"away and back without a stream", false, {pulse, jack}},
  };
  for (const Row& row : rows) {
    CloseAnyStream();
    if (row.runsAtOpening) {
      ASSERT_TRUE(apptest::ApplyUntilRunning()) << row.switches;
    }
    bool ranAfterDriverChange = true;
    std::vector<std::function<void(HWND)>> steps;
    for (const int driver : row.drivers) {
      steps.push_back(
          [driver](HWND d) { winapi::ChooseComboItem(GetDlgItem(d, IDC_DRIVER_TYPE), driver); });
    }
    steps.push_back([&](HWND d) {
      ranAfterDriverChange = Running();
      Press(d, IDCANCEL);
    });
    const INT_PTR result = RunModal(steps);
    EXPECT_EQ(result, IDCANCEL) << row.switches;
    EXPECT_FALSE(ranAfterDriverChange) << row.switches << ": a driver change closes the stream";
    EXPECT_EQ(Audio->getCurrentApi(), RtAudio::UNIX_JACK) << row.switches;
    EXPECT_STREQ(CurrentSettings->audioOutputDevice, "system") << row.switches;
    EXPECT_EQ(Running(), row.runsAtOpening) << row.switches << ": the stream as at the opening";
  }
}

}  // namespace
