/*
 * Drives the Preferences dialog through the simulated window layer and checks what each control
 * lists and shows, what it stores in CurrentSettings, when a stream start is tried, and what
 * Apply, OK and Cancel do to the stream, the MIDI ports and the settings file. The fixture
 * replaces the device-record lookup with RecordOf over mDevices, the control-program launcher with
 * a counter and the message box with a recorder; the MIDI objects are MadeUpPorts with port names
 * the test chooses. AddDevice fills the app's device lists and mDevices at the same index, so
 * UseDriver must clear both together. Starts are counted from their debug lines by StartsTried,
 * which reads and clears them.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "AppTestKit.h"
#include "StandInPlug.h"
#include "app/AudioDevices.h"
#include "app/AudioStreamCallback.h"
#include "app/linux/DriverControlProgram.h"
#include "app/MidiPorts.h"
#include "app/PluginInstance.h"
#include "app/PreferencesDialog.h"
#include "app/linux/PreferencesResource.h"
#include "app/ResourceIds.h"
#include "app/SettingsFile.h"
#include "app/StandalonePlatform.h"
#include "platform/winapi/Windows.h"
#include "tests/platform/winapi/support/SimulatedUser.h"

namespace fs = std::filesystem;

namespace {

using Entries = std::vector<std::string>;

// The library's MIDI object over JACK without a server, its ports made up
// by the test: each open is recorded, and an open or a close can be made to
// fail as the library's do.
template <typename Library>
class MadeUpPorts : public Library {
 public:
  // The base object is made for JACK with the given client name; the port names are moved in.
  MadeUpPorts(const char* client, Entries names)
      : Library(RtMidi::UNIX_JACK, client), names(std::move(names)) {}

  // These overrides replace the library's own port list, so the app's scan lists exactly names.
  unsigned getPortCount() override { return static_cast<unsigned>(names.size()); }
  std::string getPortName(unsigned port) override { return names.at(port); }
  // A failing open throws before anything is recorded; each successful open appends its port
  // number, so opened shows the opens in order.
  void openPort(unsigned port, const std::string& /*portName*/) override {
    if (failOpen) throw RtMidiError("the port would not open", RtMidiError::DRIVER_ERROR);
    opened.push_back(static_cast<int>(port));
    isOpen = true;
  }
  // A close fails once; the next one closes.
  void closePort() override {
    // Throws only while a port is open and clears failClose first, so the next close succeeds;
    // closing a closed port never throws.
    if (failClose && isOpen) {
      failClose = false;
      throw RtMidiError("the port would not close", RtMidiError::DRIVER_ERROR);
    }
    isOpen = false;
  }
  // Reports the fake's own state, so the app sees what openPort and closePort did.
  bool isPortOpen() const override { return isOpen; }

  Entries names;
  std::vector<int> opened;
  bool isOpen = false;
  bool failOpen = false;
  bool failClose = false;
};

using MadeUpInput = MadeUpPorts<RtMidiIn>;
using MadeUpOutput = MadeUpPorts<RtMidiOut>;

// A device as the test lists it: name, channels each way, rates, whether
// the driver flags it as its default, and whether it has gone since the scan.
struct Device {
  std::string name;
  unsigned inputs;
  unsigned outputs;
  // Two rates unless a test gives others; the dialog's rate list comes from these.
  std::vector<unsigned> rates = {44100, 48000};
  bool isDefault = false;
  // A gone device makes RecordOf throw, as if it had been unplugged after the scan.
  bool gone = false;
};

// One record for each message box the hook saw, which answers IDOK so no box waits.
struct MessageBoxSeen {
  HWND owner;
  std::string text;
  std::string caption;
  UINT type;
};

// The first driver whose one device serves both directions; 0 when there is none, which is also
// the first driver's number.
unsigned SharedDeviceDriver() {
  for (unsigned d = 0; d < AudioDriverCount(); ++d) {
    if (AudioDriverSharesOneDevice(d)) return d;
  }
  return 0;
}

// The first driver with separate input and output devices; 0 when there is none.
unsigned SeparateDevicesDriver() {
  for (unsigned d = 0; d < AudioDriverCount(); ++d) {
    if (!AudioDriverSharesOneDevice(d)) return d;
  }
  return 0;
}

// The dialog over made-up devices and ports. The audio driver is a real
// RtAudio object that never reaches a server: with the shared-device driver
// every start tries, and fails, after its debug line.
class PreferencesDialogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // No server of this name runs, so the JACK objects made in these tests never reach one.
    setenv("JACK_DEFAULT_SERVER", ("axebench-no-server-" + std::to_string(getpid())).c_str(), 1);
    winapi::SetScreenSize(1280, 1024);
    // Every message box is recorded and answered with IDOK at once, so none blocks a test.
    winapi::SetMessageBoxHook(
        [this](HWND owner, const std::string& text, const std::string& caption, UINT type) {
          mMessageBoxes.push_back({owner, text, caption, type});
          return IDOK;
        });
    // One file for each process and test, removed first, so FileWritten tells whether this test
    // wrote it.
    mFile = fs::path(::testing::TempDir()) /
            ("preferences-" + std::to_string(getpid()) + "-" +
             ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".ini");
    fs::remove(mFile);
    SettingsFilePath = mFile.string();
    MakeSettingsRecords();
    mPlug = new StandInPlug;
    StorePluginInstance(mPlug);
    // Both originals are kept for TearDown to put back.
    mSavedInfo = AudioDeviceInfoAt;
    // The dialog reads each device's record by index from mDevices, in AddDevice order.
    AudioDeviceInfoAt = [this](uint32_t index) { return RecordOf(index); };
    mSavedLauncher = StartDriverControlProgram;
    // Counts launches and reports success without starting any program.
    StartDriverControlProgram = [this] {
      ++mLaunches;
      return true;
    };
    // Registered before any Open or RunModal creates the dialog.
    RegisterPreferencesDialog();
    // The shared-device driver unless a test chooses another; UseDriver leaves the device lists
    // empty.
    UseDriver(SharedDeviceDriver());
    // Lines logged so far are cleared, so StartsTried counts only the test's own starts.
    apptest::ClearDebugTexts();
  }

  void TearDown() override {
    // Destroys top-level windows until none is found, then runs until idle so queued messages land
    // before the globals below go.
    for (HWND window = FindWindowA(nullptr, nullptr); window;
         window = FindWindowA(nullptr, nullptr)) {
      DestroyWindow(window);
    }
    winapi::RunUntilIdle();
    winapi::SetMessageBoxHook(nullptr);
    AudioDeviceInfoAt = mSavedInfo;
    StartDriverControlProgram = mSavedLauncher;
    // The audio object, the MIDI objects and the port lists are freed or emptied, and the pointers
    // reset, so the next test's SetUp begins from nothing.
    delete Audio;
    Audio = nullptr;
    delete MidiIn;
    delete MidiOut;
    MidiIn = nullptr;
    MidiOut = nullptr;
    MidiInputPorts.clear();
    MidiOutputPorts.clear();
    delete mPlug;
    StorePluginInstance(nullptr);
    DeleteSettingsRecords();
    fs::remove(mFile);
  }

  // A driver of that number with no devices yet.
  void UseDriver(unsigned driverType) {
    // The number goes into the record first, since SelectAudioDriver makes the driver object from
    // it.
    CurrentSettings->driverType = static_cast<uint16_t>(driverType);
    ASSERT_TRUE(SelectAudioDriver());
    // The app's lists and mDevices are emptied together so device indices keep matching RecordOf;
    // -1 means no default device.
    AudioDeviceNames.clear();
    InputCapableDevices.clear();
    OutputCapableDevices.clear();
    DefaultInputDevice = DefaultOutputDevice = -1;
    mDevices.clear();
  }

  void AddDevice(const Device& device) {
    AudioDeviceProbe probe;
    probe.probed = true;
    probe.name = device.name;
    probe.inputChannels = device.inputs;
    probe.outputChannels = device.outputs;
    // The default flag only counts in a direction where the device has channels, so a default
    // output-only device is no default input.
    probe.isDefaultInput = device.isDefault && device.inputs > 0;
    probe.isDefaultOutput = device.isDefault && device.outputs > 0;
    // The probe and the test's record are appended together, so the app's index and mDevices'
    // index name the same device.
    AddAudioDevice(probe);
    mDevices.push_back(device);
  }

  RtAudio::DeviceInfo RecordOf(uint32_t index) {
    // at() throws std::out_of_range for an index past mDevices; a gone device throws RtAudioError,
    // which the dialog reports on stderr.
    const Device& device = mDevices.at(index);
    if (device.gone) throw RtAudioError("no such device", RtAudioError::INVALID_USE);
    RtAudio::DeviceInfo info{};
    info.probed = true;
    info.name = device.name;
    info.inputChannels = device.inputs;
    info.outputChannels = device.outputs;
    info.sampleRates = device.rates;
    return info;
  }

  void SetUpMidi(Entries inputs, Entries outputs) {
    // The fixture keeps typed pointers to set failures and read opens; the globals point at the
    // same objects, and TearDown deletes them through the globals.
    mMidiIn = new MadeUpInput("RtMidi Input Client", inputs);
    mMidiOut = new MadeUpOutput("RtMidi Output Client", outputs);
    MidiIn = mMidiIn;
    MidiOut = mMidiOut;
    // The scan fills MidiInputPorts and MidiOutputPorts from the fakes' names.
    ScanMidiPorts();
  }

  static void SetDevices(const char* input, const char* output) {
    CopySettingsText(CurrentSettings->audioInputDevice, input);
    CopySettingsText(CurrentSettings->audioOutputDevice, output);
  }

  static HWND Open() {
    // Modeless: returns at once, so a test can read and poke the dialog; the caller destroys it.
    return CreateDialogParamA(GetModuleHandleA(nullptr), MAKEINTRESOURCE(IDD_PREFERENCES), nullptr,
                              PreferencesDialogProc, 0);
  }

  // Runs the dialog modally, the user doing what the steps say once it is
  // up, one after the other.
  static INT_PTR RunModal(std::vector<std::function<void(HWND)>> steps) {
    // The steps are queued before the dialog exists and run in order when its loop idles; each
    // step looks the dialog up by caption at that time.
    for (auto& step : steps) {
      winapi::WhenIdle([step] { step(FindWindowA(nullptr, "Preferences")); });
    }
    return DialogBoxParamA(GetModuleHandleA(nullptr), MAKEINTRESOURCE(IDD_PREFERENCES), nullptr,
                           PreferencesDialogProc, 0);
  }

  static Entries EntriesOf(HWND dialog, int id) {
    return winapi::ComboItems(GetDlgItem(dialog, id));
  }

  // The selected entry's text; "-" without a selection.
  static std::string Shown(HWND dialog, int id) {
    // CB_GETCURSEL gives a negative value (CB_ERR) when nothing is selected.
    const LRESULT selection = SendDlgItemMessageA(dialog, id, CB_GETCURSEL, 0, 0);
    return selection < 0 ? "-" : EntriesOf(dialog, id).at(selection);
  }

  static bool Enabled(HWND dialog, int id) { return IsWindowEnabled(GetDlgItem(dialog, id)); }

  static void Choose(HWND dialog, int id, int index) {
    // Through the simulated user, so the dialog gets the same notification a real choice sends.
    winapi::ChooseComboItem(GetDlgItem(dialog, id), index);
  }

  static void Press(HWND dialog, int id) { winapi::Click(GetDlgItem(dialog, id)); }

  // The user's action, and everything it sets off.
  static void Do(const std::function<void()>& action) {
    action();
    // Runs what the action posted, so checks see everything it set off.
    winapi::RunUntilIdle();
  }

  // How often a stream start was tried since the last look, from the start's
  // debug line, and with which devices the last one was.
  int StartsTried() {
    // Reading clears, so each call counts only the starts since the one before.
    const std::string texts = apptest::DebugTexts();
    apptest::ClearDebugTexts();
    int count = 0;
    for (size_t at = texts.find("trying to start"); at != std::string::npos;
         at = texts.find("trying to start", at + 1)) {
      ++count;
      // Keeps the text from the start's "indev = " to the end of all texts, so after several
      // starts it holds the last one's devices, as in "indev = 0:Card\noutdev = 0:Card\r\n".
      mLastTried = texts.substr(texts.find("indev = ", at));
    }
    return count;
  }

  // SetUp removed the file, so its existence means something in this test wrote it.
  bool FileWritten() const { return fs::exists(mFile); }
  std::string FileText() const {
    std::stringstream text;
    text << std::ifstream(mFile).rdbuf();
    return text.str();
  }

  StandInPlug* mPlug = nullptr;
  // Owned through MidiIn and MidiOut, which TearDown deletes.
  MadeUpInput* mMidiIn = nullptr;
  MadeUpOutput* mMidiOut = nullptr;
  // Indexed like the app's device lists, which RecordOf relies on.
  std::vector<Device> mDevices;
  std::vector<MessageBoxSeen> mMessageBoxes;
  int mLaunches = 0;
  std::string mLastTried;
  fs::path mFile;
  std::function<RtAudio::DeviceInfo(uint32_t)> mSavedInfo;
  std::function<bool()> mSavedLauncher;
};

// ---- The dialog as it is made

// Where a control stands in the dialog, in pixels: left, top, right and, but
// for a combo box (as tall as its field), bottom. The template's dialog units
// of 8-point MS Sans Serif give them: a quarter of 6 pixels across, an eighth
// of 13 down, halves rounded away from zero.
struct Placed {
  int id;
  const char* caption;  // "" for a combo box
  // Offsets from the dialog's outer top left; bottom is 0 for combo boxes, whose height is checked
  // by equality instead.
  RECT rect;
};

// The window left edge and top are subtracted from each control's window rectangle before
// comparing with these.
const Placed kKeyControls[] = {
    {IDOK, "OK", {165, 463, 240, 486}},
    {IDC_APPLY, "Apply", {81, 463, 156, 486}},
    {IDCANCEL, "Cancel", {249, 463, 324, 486}},
    {IDC_DRIVER_SETUP, "ASIO Config...", {203, 252, 301, 275}},
    {IDC_MONO_INPUT, "Mono Input", {203, 206, 287, 219}},
    {IDC_DRIVER_TYPE, "", {30, 57, 180, 0}},
    {IDC_OUTPUT_DEVICE, "", {30, 154, 180, 0}},
    {IDC_SAMPLING_RATE, "", {203, 154, 301, 0}},
    {IDC_INPUT_CHANNEL_1, "", {30, 203, 90, 0}},
    // Two pixels below the first: the template puts it a unit lower.
    {IDC_INPUT_CHANNEL_2, "", {98, 205, 158, 0}},
    {IDC_MIDI_OUTPUT_CHANNEL, "", {188, 406, 263, 0}},
};

TEST_F(PreferencesDialogTest, TheDialogIsCentredAndItsKeyControlsStandWhereTheTemplatePutsThem) {
  const HWND dialog = Open();
  ASSERT_TRUE(dialog);
  RECT outer{};
  GetWindowRect(dialog, &outer);
  RECT client{};
  GetClientRect(dialog, &client);
  // The client area is 335 by 502 pixels.
  EXPECT_EQ(client.right, 335);
  EXPECT_EQ(client.bottom, 502);
  // Integer halves of the room left: (1280 - 335) / 2 = 472 and (1024 - 502) / 2 = 261.
  EXPECT_EQ(outer.left, (1280 - 335) / 2) << "centred on the screen";
  EXPECT_EQ(outer.top, (1024 - 502) / 2);
  // 32770 is the atom of the standard dialog class, #32770.
  EXPECT_EQ(GetClassLongA(dialog, GCW_ATOM), 32770u);
  char caption[32] = {};
  GetWindowTextA(dialog, caption, sizeof caption);
  EXPECT_STREQ(caption, "Preferences");
  // 19 controls with ids of their own and 16 with IDC_STATIC: 35 children.
  EXPECT_EQ(winapi::ChildWindows(dialog).size(), 35u);
  // The driver list's class atom stands for a combo box; every other combo row must match it.
  const DWORD combo = GetClassLongA(GetDlgItem(dialog, IDC_DRIVER_TYPE), GCW_ATOM);
  int comboHeight = 0;
  for (const Placed& control : kKeyControls) {
    const HWND window = GetDlgItem(dialog, control.id);
    ASSERT_TRUE(window) << control.id;
    RECT rect{};
    GetWindowRect(window, &rect);
    EXPECT_EQ(rect.left - outer.left, control.rect.left) << control.id;
    EXPECT_EQ(rect.top - outer.top, control.rect.top) << control.id;
    EXPECT_EQ(rect.right - outer.left, control.rect.right) << control.id;
    // An empty caption marks a combo box: only its width and its height's equality are checked.
    if (!*control.caption) {
      EXPECT_EQ(GetClassLongA(window, GCW_ATOM), combo) << control.id;
      // As tall as its field, whatever its list may take.
      if (!comboHeight) comboHeight = rect.bottom - rect.top;
      EXPECT_EQ(rect.bottom - rect.top, comboHeight) << control.id;
      continue;
    }
    EXPECT_EQ(rect.bottom - outer.top, control.rect.bottom) << control.id;
    char text[64] = {};
    GetWindowTextA(window, text, sizeof text);
    EXPECT_STREQ(text, control.caption) << control.id;
  }
}

TEST_F(PreferencesDialogTest, EveryControlHasItsOwnIdAndTheLabelsNone) {
  const HWND dialog = Open();
  const int ids[] = {IDOK,
                     IDC_APPLY,
                     IDCANCEL,
                     IDC_DRIVER_TYPE,
                     IDC_INPUT_DEVICE,
                     IDC_OUTPUT_DEVICE,
                     IDC_IO_VECTOR_SIZE,
                     IDC_SIGNAL_VECTOR_SIZE,
                     IDC_SAMPLING_RATE,
                     IDC_DRIVER_SETUP,
                     IDC_INPUT_CHANNEL_1,
                     IDC_INPUT_CHANNEL_2,
                     IDC_OUTPUT_CHANNEL_1,
                     IDC_OUTPUT_CHANNEL_2,
                     IDC_MIDI_INPUT_DEVICE,
                     IDC_MIDI_OUTPUT_DEVICE,
                     IDC_MIDI_INPUT_CHANNEL,
                     IDC_MIDI_OUTPUT_CHANNEL,
                     IDC_MONO_INPUT};
  std::multiset<int> made;
  for (const HWND item : winapi::ChildWindows(dialog)) {
    // LOWORD because IDC_STATIC is stored as a control's WORD, 0xffff.
    made.insert(LOWORD(GetWindowLongA(item, GWL_ID)));
  }
  for (const int id : ids) EXPECT_EQ(made.count(id), 1u) << id;
  // The labels and the two group boxes: IDC_STATIC, as a control's WORD.
  EXPECT_EQ(made.count(0xffff), 16u);
}

TEST_F(PreferencesDialogTest, TabGoesThroughTheButtonsAndTheCheckBoxOnly) {
  const HWND dialog = Open();
  const auto focused = [] { return LOWORD(GetWindowLongA(GetFocus(), GWL_ID)); };
  // Focus starts on OK, and five Tabs come back to it: the combo boxes take no Tab stop.
  EXPECT_EQ(focused(), IDOK);
  std::vector<int> order;
  for (int i = 0; i < 5; ++i) {
    Do([&] { winapi::PressKey(dialog, VK_TAB); });
    order.push_back(focused());
  }
  EXPECT_EQ(order, (std::vector<int>{IDC_APPLY, IDCANCEL, IDC_DRIVER_SETUP, IDC_MONO_INPUT, IDOK}));
}

// ---- Devices, channels and rates

TEST_F(PreferencesDialogTest, TheDriverDecidesWhetherTheInputIsChosenOrFollowsTheOutput) {
  struct Row {
    unsigned driverType;
    bool inputEnabled;
    bool setupEnabled;
    const char* shownDriver;
  };
  // The separate-devices driver is shown as "Pulse" and the shared one as "Jack"; only the shared
  // one greys the input box and enables driver setup.
  const Row rows[] = {
      {SeparateDevicesDriver(), true, false, "Pulse"},
      {SharedDeviceDriver(), false, true, "Jack"},
      {7, true, false, "-"},  // outside the list: the first driver
  };
  // Each row selects its driver again, which empties the device lists, so the devices are added
  // again.
  for (const Row& row : rows) {
    UseDriver(row.driverType);
    AddDevice({"Mic", 2, 0});
    AddDevice({"Card", 2, 2});
    AddDevice({"Speakers", 0, 2});
    SetDevices("Mic", "Speakers");
    const HWND dialog = Open();
    Entries drivers;
    for (unsigned d = 0; d < AudioDriverCount(); ++d) drivers.push_back(AudioDriverName(d));
    EXPECT_EQ(EntriesOf(dialog, IDC_DRIVER_TYPE), drivers);
    EXPECT_EQ(Shown(dialog, IDC_DRIVER_TYPE), row.shownDriver);
    EXPECT_EQ(Enabled(dialog, IDC_INPUT_DEVICE), row.inputEnabled) << row.driverType;
    EXPECT_EQ(Enabled(dialog, IDC_DRIVER_SETUP), row.setupEnabled) << row.driverType;
    // Each list holds only the devices with channels in its direction, in scan order: Mic and Card
    // for input, Card and Speakers for output.
    EXPECT_EQ(EntriesOf(dialog, IDC_INPUT_DEVICE), (Entries{"Mic", "Card"}));
    EXPECT_EQ(EntriesOf(dialog, IDC_OUTPUT_DEVICE), (Entries{"Card", "Speakers"}));
    // With one device for both directions the input box names the output
    // device, which has no inputs here.
    EXPECT_EQ(Shown(dialog, IDC_INPUT_DEVICE), row.inputEnabled ? "Mic" : "-");
    EXPECT_EQ(Shown(dialog, IDC_OUTPUT_DEVICE), "Speakers");
    DestroyWindow(dialog);
  }
}

TEST_F(PreferencesDialogTest, AStoredNameNoDeviceHasShowsTheFirstOrTheDefaultDevice) {
  struct Row {
    const char* input;
    const char* output;
    const char* shownInput;
    const char* shownOutput;
  };
  // A name found is shown; any other falls back to the first device of the list (Mic, and Card,
  // the first with outputs). "Default Device" matches exactly and shows the flagged default, Card;
  // a lower-case or trailing-space spelling counts as not found.
  const Row rows[] = {
      {"Card", "Speakers", "Card", "Speakers"},
      {"Gone", "Gone", "Mic", "Card"},
      {"Default Device", "Default Device", "Card", "Card"},
      {"default device", "Default Device ", "Mic", "Card"},
  };
  UseDriver(SeparateDevicesDriver());
  AddDevice({"Mic", 2, 0});
  AddDevice({"Card", 2, 2, {44100}, true});
  AddDevice({"Speakers", 0, 2});
  for (const Row& row : rows) {
    SetDevices(row.input, row.output);
    const HWND dialog = Open();
    EXPECT_EQ(Shown(dialog, IDC_INPUT_DEVICE), row.shownInput) << row.input;
    EXPECT_EQ(Shown(dialog, IDC_OUTPUT_DEVICE), row.shownOutput) << row.output;
    // The field keeps its name until the user picks.
    EXPECT_STREQ(CurrentSettings->audioInputDevice, row.input);
    EXPECT_STREQ(CurrentSettings->audioOutputDevice, row.output);
    DestroyWindow(dialog);
  }
}

TEST_F(PreferencesDialogTest, ChoosingADeviceStoresItsNameAndStartsItsChannelsAt1) {
  UseDriver(SeparateDevicesDriver());
  AddDevice({"Mic", 2, 0});
  AddDevice({"Card", 4, 4});
  SetDevices("Mic", "Card");
  CurrentSettings->firstInputChannel = 3;
  CurrentSettings->secondInputChannel = 4;
  CurrentSettings->firstOutputChannel = 3;
  CurrentSettings->secondOutputChannel = 4;
  const HWND dialog = Open();
  // Index 1 of {Mic, Card} is Card; choosing it resets only the input pair to 1 and 2.
  Do([&] { Choose(dialog, IDC_INPUT_DEVICE, 1); });
  EXPECT_STREQ(CurrentSettings->audioInputDevice, "Card");
  EXPECT_EQ(CurrentSettings->firstInputChannel, 1);
  EXPECT_EQ(CurrentSettings->secondInputChannel, 2);
  EXPECT_EQ(CurrentSettings->firstOutputChannel, 3) << "the output pair stays";
  // Card's four inputs give the second list 1 to 4.
  EXPECT_EQ(EntriesOf(dialog, IDC_INPUT_CHANNEL_2), (Entries{"1", "2", "3", "4"}));
  EXPECT_EQ(Shown(dialog, IDC_INPUT_CHANNEL_1), "1");
  EXPECT_EQ(Shown(dialog, IDC_INPUT_CHANNEL_2), "2");
  EXPECT_EQ(StartsTried(), 0) << "devices act on Apply or OK";
}

TEST_F(PreferencesDialogTest, TheFirstChannelListEndsOneBeforeTheSecond) {
  struct Row {
    unsigned inputs;
    unsigned outputs;
    Entries firstInputs;
    Entries secondInputs;
    Entries secondOutputs;
    const char* shownPair;  // input and output pair at 1 and 2
  };
  // With n channels the first list offers 1 to n - 1 and the second 1 to n, so 4 channels give 1-3
  // and 1-4; one channel leaves the first list empty and nothing shown.
  const Row rows[] = {
      {4, 4, {"1", "2", "3"}, {"1", "2", "3", "4"}, {"1", "2", "3", "4"}, "1 2 1 2"},
      {2, 2, {"1"}, {"1", "2"}, {"1", "2"}, "1 2 1 2"},
      {1, 1, {}, {"1"}, {"1"}, "- - - -"},
      // An output-only device carries the input too with one device for
      // both: no input channels, and nothing below zero.
      {0, 2, {}, {}, {"1", "2"}, "- - 1 2"},
  };
  for (const Row& row : rows) {
    AddDevice({"Card", row.inputs, row.outputs});
    SetDevices("Card", "Card");
    const HWND dialog = Open();
    EXPECT_EQ(EntriesOf(dialog, IDC_INPUT_CHANNEL_1), row.firstInputs) << row.inputs;
    EXPECT_EQ(EntriesOf(dialog, IDC_INPUT_CHANNEL_2), row.secondInputs) << row.inputs;
    EXPECT_EQ(EntriesOf(dialog, IDC_OUTPUT_CHANNEL_2), row.secondOutputs) << row.outputs;
    EXPECT_EQ(Shown(dialog, IDC_INPUT_CHANNEL_1) + " " + Shown(dialog, IDC_INPUT_CHANNEL_2) + " " +
                  Shown(dialog, IDC_OUTPUT_CHANNEL_1) + " " + Shown(dialog, IDC_OUTPUT_CHANNEL_2),
              row.shownPair)
        << row.inputs;
    DestroyWindow(dialog);
    // The next row's Card then lands at index 0 again; the first row runs on SetUp's shared-device
    // driver as well.
    UseDriver(SharedDeviceDriver());
  }
}

TEST_F(PreferencesDialogTest, TheSecondChannelFollowsTheFirstAndIsNeverChosenAlone) {
  struct Row {
    int first;
    int second;
    uint16_t* firstChannel;
    uint16_t* secondChannel;
  };
  StandaloneSettings& s = *CurrentSettings;
  const Row rows[] = {
      {IDC_INPUT_CHANNEL_1, IDC_INPUT_CHANNEL_2, &s.firstInputChannel, &s.secondInputChannel},
      {IDC_OUTPUT_CHANNEL_1, IDC_OUTPUT_CHANNEL_2, &s.firstOutputChannel, &s.secondOutputChannel},
  };
  AddDevice({"Card", 4, 4});
  SetDevices("Card", "Card");
  const HWND dialog = Open();
  for (const Row& row : rows) {
    // Index 2 is channel 3, and the second channel follows at 3 + 1 = 4.
    Do([&] { Choose(dialog, row.first, 2); });
    EXPECT_EQ(*row.firstChannel, 3) << row.first;
    EXPECT_EQ(*row.secondChannel, 4) << row.first;
    EXPECT_EQ(Shown(dialog, row.second), "4") << row.first;
    // Choosing channel 1 for the second alone is undone: it stays one above the first.
    Do([&] { Choose(dialog, row.second, 0); });
    EXPECT_EQ(Shown(dialog, row.second), "4") << "snapped back";
    EXPECT_EQ(*row.secondChannel, 4) << row.first;
  }
  // A stored channel past the end of its list shows nothing.
  DestroyWindow(dialog);
  // 9 and 10 lie past lists of 1-3 and 1-4, so neither list has a selection.
  s.firstInputChannel = 9;
  s.secondInputChannel = 10;
  const HWND again = Open();
  EXPECT_EQ(Shown(again, IDC_INPUT_CHANNEL_1), "-");
  EXPECT_EQ(Shown(again, IDC_INPUT_CHANNEL_2), "-");
}

TEST_F(PreferencesDialogTest, TheRatesAreThoseBothDevicesOfferInTheInputDevicesOrder) {
  struct Row {
    const char* stored;
    const char* shown;
  };
  const Row rows[] = {{"48000", "48000"}, {"44100", "44100"}, {"22050", "-"}, {"96000", "-"}};
  UseDriver(SeparateDevicesDriver());
  // Mic offers 44100, 48000 and 96000, Speakers 48000 and 44100: the rates both offer, in Mic's
  // order, are 44100 and 48000.
  AddDevice({"Mic", 2, 0, {44100, 48000, 96000}});
  AddDevice({"Speakers", 0, 2, {48000, 44100}});
  SetDevices("Mic", "Speakers");
  for (const Row& row : rows) {
    // 22050 is offered by neither and 96000 only by Mic, so those rows show no selection.
    CopySettingsText(CurrentSettings->sampleRate, row.stored);
    const HWND dialog = Open();
    EXPECT_EQ(EntriesOf(dialog, IDC_SAMPLING_RATE), (Entries{"44100", "48000"}));
    EXPECT_EQ(Shown(dialog, IDC_SAMPLING_RATE), row.shown) << row.stored;
    EXPECT_STREQ(CurrentSettings->sampleRate, row.stored) << "kept until the user picks";
    Do([&] { Choose(dialog, IDC_SAMPLING_RATE, 1); });
    EXPECT_STREQ(CurrentSettings->sampleRate, "48000");
    DestroyWindow(dialog);
  }
}

// With one device for both directions the greyed input box names the
// device the stream records from: the output device, whatever the lists'
// orders, and nothing when it has no inputs.
TEST_F(PreferencesDialogTest, WithOneDeviceTheInputBoxNamesTheOutputDevice) {
  struct Row {
    const char* output;
    const char* shownInput;
    Entries secondInputs;
  };
  // With SetUp's shared-device driver the stored "pw-cat" is passed over: the input box follows
  // the output, so Speakers with no inputs shows nothing and offers no channels.
  const Row rows[] = {
      {"Test Null Sink", "Test Null Sink", {"1", "2"}},
      {"Speakers", "-", {}},
  };
  AddDevice({"pw-cat", 2, 0});
  AddDevice({"Test Null Sink", 2, 2});
  AddDevice({"Speakers", 0, 2});
  for (const Row& row : rows) {
    SetDevices("pw-cat", row.output);
    const HWND dialog = Open();
    EXPECT_EQ(Shown(dialog, IDC_OUTPUT_DEVICE), row.output);
    EXPECT_EQ(Shown(dialog, IDC_INPUT_DEVICE), row.shownInput) << row.output;
    EXPECT_EQ(EntriesOf(dialog, IDC_INPUT_CHANNEL_2), row.secondInputs) << row.output;
    DestroyWindow(dialog);
  }
}

// A JACK server runs at one rate and refuses a stream at any other: where
// the devices offer one rate, that is the rate, in the list and the field.
// Of several rates none is chosen for the user.
TEST_F(PreferencesDialogTest, TheOnlyRateOfTheDevicesIsSelectedAndStored) {
  struct Row {
    std::vector<unsigned> rates;
    const char* stored;
    const char* shown;
    const char* field;
  };
  // One rate, 48000, replaces a stored 44100 in the field; with two rates or none the list selects
  // nothing and the field keeps its value.
  const Row rows[] = {
      {{48000}, "44100", "48000", "48000"},
      {{48000}, "48000", "48000", "48000"},
      {{44100, 48000}, "96000", "-", "96000"},
      {{}, "44100", "-", "44100"},
  };
  for (const Row& row : rows) {
    UseDriver(SharedDeviceDriver());
    AddDevice({"system", 2, 2, row.rates});
    SetDevices("system", "system");
    CopySettingsText(CurrentSettings->sampleRate, row.stored);
    // Clears the lines so far, so only OK's start is counted below.
    StartsTried();
    const INT_PTR result = RunModal({[&](HWND d) {
      EXPECT_EQ(Shown(d, IDC_SAMPLING_RATE), row.shown) << row.stored;
      Press(d, IDOK);
    }});
    EXPECT_EQ(result, IDOK);
    EXPECT_STREQ(CurrentSettings->sampleRate, row.field) << row.stored;
    // Read before StartsTried, which clears them; the start's line names the rate as "@ <rate>
    // sr".
    const std::string texts = apptest::DebugTexts();
    EXPECT_EQ(StartsTried(), 1) << "OK starts it";
    EXPECT_NE(texts.find(std::string("@ ") + row.field + " sr"), std::string::npos) << texts;
  }
}

// The default input the dialog shows is the one a start takes: no monitor
// of a sink while another input exists, never the monitor of the output.
TEST_F(PreferencesDialogTest, TheDefaultInputShownIsTheOneTheStreamTakes) {
  struct Row {
    std::vector<Device> devices;
    const char* shownInput;
  };
  // Speakers is the default output and its own monitor the flagged default input.
  const Device speakers{"Speakers", 0, 2, {44100, 48000}, true};
  const Device ownMonitor{"Monitor of Speakers", 2, 0, {44100, 48000}, true};
  const Device mic{"Mic", 2, 0};
  const Device otherMonitor{"Monitor of Headphones", 2, 0};
  // A microphone wins over the monitor; another sink's monitor is taken when it is the only other
  // input; with only the output's own monitor nothing is shown and no start is tried.
  const Row rows[] = {
      {{speakers, ownMonitor, mic}, "Mic"},
      {{speakers, ownMonitor, otherMonitor}, "Monitor of Headphones"},
      {{speakers, ownMonitor}, "-"},
  };
  for (const Row& row : rows) {
    UseDriver(SeparateDevicesDriver());
    for (const Device& device : row.devices) AddDevice(device);
    SetDevices("Default Device", "Default Device");
    const HWND dialog = Open();
    EXPECT_EQ(Shown(dialog, IDC_OUTPUT_DEVICE), "Speakers");
    EXPECT_EQ(Shown(dialog, IDC_INPUT_DEVICE), row.shownInput);
    ::testing::internal::CaptureStdout();
    Do([&] { Press(dialog, IDC_APPLY); });
    ::testing::internal::GetCapturedStdout();
    const bool started = StartsTried() == 1;
    EXPECT_EQ(started, std::string(row.shownInput) != "-") << row.shownInput;
    if (started) {
      // The start's input line ends in the name after the index and colon, so ":Mic\noutdev" shows
      // which device it took.
      EXPECT_NE(mLastTried.find(std::string(":") + row.shownInput + "\noutdev"), std::string::npos)
          << mLastTried;
    }
    DestroyWindow(dialog);
  }
}

// With no device of a direction there is no first device to name and no
// record to read: the lists stay empty and the stored names stay.
TEST_F(PreferencesDialogTest, EmptyDeviceListsShowNothingAndReadNoRecord) {
  struct Row {
    unsigned driverType;
    std::vector<Device> devices;
    const char* shownDevices;  // input and output
    Entries secondInputs;
    Entries secondOutputs;
  };
  // With the shared-device driver the input follows the output, so a lone input-only device leaves
  // both boxes empty.
  const Row rows[] = {
      {SeparateDevicesDriver(), {}, "- -", {}, {}},
      {SeparateDevicesDriver(), {{"Mic", 2, 0}}, "Mic -", {"1", "2"}, {}},
      {SeparateDevicesDriver(), {{"Speakers", 0, 2}}, "- Speakers", {}, {"1", "2"}},
      {SharedDeviceDriver(), {}, "- -", {}, {}},
      {SharedDeviceDriver(), {{"Mic", 2, 0}}, "- -", {}, {}},
  };
  for (const Row& row : rows) {
    UseDriver(row.driverType);
    for (const Device& device : row.devices) AddDevice(device);
    SetDevices("Mic", "Speakers");
    const HWND dialog = Open();
    ASSERT_TRUE(dialog);
    EXPECT_EQ(EntriesOf(dialog, IDC_INPUT_CHANNEL_2), row.secondInputs);
    EXPECT_EQ(EntriesOf(dialog, IDC_OUTPUT_CHANNEL_2), row.secondOutputs);
    EXPECT_EQ(EntriesOf(dialog, IDC_SAMPLING_RATE), Entries{}) << "no rate both offer";
    EXPECT_EQ(Shown(dialog, IDC_INPUT_DEVICE) + " " + Shown(dialog, IDC_OUTPUT_DEVICE),
              row.shownDevices);
    // The buffer lists do not depend on devices: the I/O list keeps its nine sizes.
    EXPECT_EQ(EntriesOf(dialog, IDC_IO_VECTOR_SIZE).size(), 9u);
    // The stored names stay as they were though no device has them.
    EXPECT_STREQ(CurrentSettings->audioOutputDevice, "Speakers");
    DestroyWindow(dialog);
  }
}

// ---- Buffer sizes

TEST_F(PreferencesDialogTest, ASignalVectorAboveTheIOVectorDropsTo16) {
  struct Row {
    const char* io;
    const char* signal;
    int list;
    int choice;
    const char* storedIo;
    const char* storedSignal;
    const char* shown;  // both lists
  };
  // Choosing 32 for I/O drops a signal vector of 64 to 16, and choosing 64 for signal over an I/O
  // of 32 does the same; a signal vector equal to the I/O vector, as 64 with 64, stays.
  const Row rows[] = {
      {"128", "64", IDC_IO_VECTOR_SIZE, 0, "32", "16", "32 16"},
      {"32", "16", IDC_SIGNAL_VECTOR_SIZE, 2, "32", "16", "32 16"},
      {"128", "64", IDC_IO_VECTOR_SIZE, 1, "64", "64", "64 64"},
      {"8192", "32", IDC_SIGNAL_VECTOR_SIZE, 6, "8192", "1024", "8192 1024"},
      {"512", "32", IDC_SIGNAL_VECTOR_SIZE, 5, "512", "512", "512 512"},
      // A list without a selection (a size the settings file was given by
      // hand) keeps its field; the other takes the choice.
      {"100", "32", IDC_SIGNAL_VECTOR_SIZE, 6, "100", "1024", "- 1024"},
      {"512", "20", IDC_IO_VECTOR_SIZE, 0, "32", "20", "32 -"},
  };
  for (const Row& row : rows) {
    CopySettingsText(CurrentSettings->ioVectorSize, row.io);
    CopySettingsText(CurrentSettings->signalVectorSize, row.signal);
    const HWND dialog = Open();
    // Both lists hold exactly the app's choice arrays, in their order.
    EXPECT_EQ(EntriesOf(dialog, IDC_IO_VECTOR_SIZE),
              Entries(std::begin(IOVectorSizeChoices), std::end(IOVectorSizeChoices)));
    EXPECT_EQ(EntriesOf(dialog, IDC_SIGNAL_VECTOR_SIZE),
              Entries(std::begin(SignalVectorSizeChoices), std::end(SignalVectorSizeChoices)));
    Do([&] { Choose(dialog, row.list, row.choice); });
    EXPECT_STREQ(CurrentSettings->ioVectorSize, row.storedIo) << row.io << "/" << row.signal;
    EXPECT_STREQ(CurrentSettings->signalVectorSize, row.storedSignal)
        << row.io << "/" << row.signal;
    EXPECT_EQ(Shown(dialog, IDC_IO_VECTOR_SIZE) + " " + Shown(dialog, IDC_SIGNAL_VECTOR_SIZE),
              row.shown);
    DestroyWindow(dialog);
  }
}

TEST_F(PreferencesDialogTest, TheSizeListsOfferThePowersOfTwoOfTheirRange) {
  const HWND dialog = Open();
  // I/O sizes run from 32 to 8192 and signal sizes from 16 to 1024, each twice the one before.
  EXPECT_EQ(EntriesOf(dialog, IDC_IO_VECTOR_SIZE),
            (Entries{"32", "64", "128", "256", "512", "1024", "2048", "4096", "8192"}));
  EXPECT_EQ(EntriesOf(dialog, IDC_SIGNAL_VECTOR_SIZE),
            (Entries{"16", "32", "64", "128", "256", "512", "1024"}));
}

// ---- Driver

TEST_F(PreferencesDialogTest, ADriverChangeClosesTheStreamAndStartsFromTheFirstDevices) {
  UseDriver(SeparateDevicesDriver());
  AddDevice({"Mic", 2, 0});
  AddDevice({"Speakers", 0, 2});
  StandaloneSettings& s = *CurrentSettings;
  SetDevices("Mic", "Speakers");
  s.firstInputChannel = 3;
  s.secondInputChannel = 4;
  s.firstOutputChannel = 5;
  s.secondOutputChannel = 6;
  CopySettingsText(s.sampleRate, "48000");
  CopySettingsText(s.ioVectorSize, "256");
  CopySettingsText(s.signalVectorSize, "64");
  s.monoInput = 1;
  s.midiInputChannel = 5;
  const HWND dialog = Open();
  const RtAudio* before = Audio;
  // The driver list's index is the driver number, so this picks the shared-device driver.
  Do([&] { Choose(dialog, IDC_DRIVER_TYPE, static_cast<int>(SharedDeviceDriver())); });
  EXPECT_EQ(s.driverType, SharedDeviceDriver());
  ASSERT_TRUE(Audio);
  // A new JACK object replaces the separate-devices one, and its stream goes with it.
  EXPECT_EQ(Audio->getCurrentApi(), RtAudio::UNIX_JACK) << "the old driver and its stream gone";
  // JACK without its server lists no device: the default name stays for
  // each direction, to find the default device once there is one.
  EXPECT_STREQ(s.audioInputDevice, "Default Device");
  EXPECT_STREQ(s.audioOutputDevice, "Default Device");
  // Both pairs go back to 1 and 2; the rate, sizes, mono switch and MIDI channel stay.
  EXPECT_EQ(s.firstInputChannel, 1);
  EXPECT_EQ(s.secondInputChannel, 2);
  EXPECT_EQ(s.firstOutputChannel, 1);
  EXPECT_EQ(s.secondOutputChannel, 2);
  EXPECT_STREQ(s.sampleRate, "48000");
  EXPECT_STREQ(s.ioVectorSize, "256");
  EXPECT_STREQ(s.signalVectorSize, "64");
  EXPECT_EQ(s.monoInput, 1);
  EXPECT_EQ(s.midiInputChannel, 5);
  EXPECT_FALSE(Enabled(dialog, IDC_INPUT_DEVICE));
  EXPECT_TRUE(Enabled(dialog, IDC_DRIVER_SETUP));
  EXPECT_EQ(EntriesOf(dialog, IDC_IO_VECTOR_SIZE).size(), 9u);
  EXPECT_EQ(EntriesOf(dialog, IDC_SIGNAL_VECTOR_SIZE).size(), 7u);
  EXPECT_EQ(Shown(dialog, IDC_SIGNAL_VECTOR_SIZE), "64");
  EXPECT_EQ(EntriesOf(dialog, IDC_OUTPUT_DEVICE), Entries{});
  EXPECT_EQ(StartsTried(), 0) << "no sound until Apply or OK";
  // Choosing the driver already in use keeps the same audio object.
  before = Audio;
  Do([&] { Choose(dialog, IDC_DRIVER_TYPE, static_cast<int>(SharedDeviceDriver())); });
  EXPECT_EQ(Audio, before) << "the same driver again changes nothing";
}

TEST_F(PreferencesDialogTest, DriverSetupWithoutARunningSharedStreamDoesNothing) {
  struct Row {
    unsigned driverType;
    bool withDevice;
  };
  const Row rows[] = {
      {SharedDeviceDriver(), false}, {SharedDeviceDriver(), true}, {SeparateDevicesDriver(), true}};
  for (const Row& row : rows) {
    UseDriver(row.driverType);
    if (row.withDevice) AddDevice({"Card", 2, 2});
    SetDevices("Card", "Card");
    const HWND dialog = Open();
    char text[32] = {};
    GetWindowTextA(GetDlgItem(dialog, IDC_DRIVER_SETUP), text, sizeof text);
    // The button keeps this caption whatever the driver.
    EXPECT_STREQ(text, "ASIO Config...");
    // The command itself: a disabled button sends none.
    SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDC_DRIVER_SETUP, BN_CLICKED),
                 reinterpret_cast<LPARAM>(GetDlgItem(dialog, IDC_DRIVER_SETUP)));
    // No stream runs in any row, so no launch follows.
    winapi::RunUntilIdle();
    EXPECT_EQ(mLaunches, 0) << row.driverType;
    DestroyWindow(dialog);
  }
}

TEST(DriverControlProgram, StartsTheProgramOfThatNameFoundOnPath) {
  // A folder per process under the test's temporary directory, with an empty folder inside for the
  // not-found case.
  const fs::path folder = fs::path(::testing::TempDir()) / ("path-" + std::to_string(getpid()));
  const fs::path empty = folder / "empty";
  fs::create_directories(empty);
  const fs::path program = folder / "qjackctl";
  // A shell builtin leaves the trace: nothing else is on that PATH.
  std::ofstream(program) << "#!/bin/sh\n: >\"$0.ran\"\n";
  // owner_all makes the script executable for its owner.
  fs::permissions(program, fs::perms::owner_all);
  const std::string path = std::getenv("PATH");
  setenv("PATH", folder.c_str(), 1);
  // Found on PATH and started, so the call succeeds.
  EXPECT_TRUE(StartDriverControlProgram());
  setenv("PATH", empty.c_str(), 1);
  ::testing::internal::CaptureStderr();
  EXPECT_FALSE(StartDriverControlProgram()) << "none on PATH";
  ::testing::internal::GetCapturedStderr();
  // PATH is restored before waiting, so nothing later runs with the test's folders.
  setenv("PATH", path.c_str(), 1);
  // It runs on its own; its trace comes when it comes.
  for (int i = 0; i < 500 && !fs::exists(folder / "qjackctl.ran"); ++i) usleep(10000);
  EXPECT_TRUE(fs::exists(folder / "qjackctl.ran"));
  fs::remove_all(folder);
}

// ---- Mono input and MIDI

TEST_F(PreferencesDialogTest, MonoInputActsAtOnce) {
  CurrentSettings->monoInput = 1;
  const HWND dialog = Open();
  // The stored 1 shows as a checked box.
  EXPECT_EQ(SendDlgItemMessageA(dialog, IDC_MONO_INPUT, BM_GETCHECK, 0, 0), BST_CHECKED);
  // Each press toggles the field at once and tries no start.
  Do([&] { Press(dialog, IDC_MONO_INPUT); });
  EXPECT_EQ(CurrentSettings->monoInput, 0);
  Do([&] { Press(dialog, IDC_MONO_INPUT); });
  EXPECT_EQ(CurrentSettings->monoInput, 1);
  EXPECT_EQ(StartsTried(), 0);
}

TEST_F(PreferencesDialogTest, MidiListsOfferThePortsAndAStoredPortThatIsGoneTurnsOff) {
  SetUpMidi({"Keys", "Pads"}, {"Synth"});
  StandaloneSettings& s = *CurrentSettings;
  // "pads" is stored in lower case against a port named "Pads".
  CopySettingsText(s.midiInputDevice, "pads");
  CopySettingsText(s.midiOutputDevice, "Gone");
  s.midiInputChannel = 2;
  s.midiOutputChannel = 16;
  const HWND dialog = Open();
  EXPECT_EQ(EntriesOf(dialog, IDC_MIDI_INPUT_DEVICE), (Entries{"off", "Keys", "Pads"}));
  EXPECT_EQ(Shown(dialog, IDC_MIDI_INPUT_DEVICE), "Pads") << "case not regarded";
  EXPECT_EQ(Shown(dialog, IDC_MIDI_OUTPUT_DEVICE), "off");
  // The gone port turns "off" in both the current and the backup record on opening, and the file
  // is written then; the input name is written as stored.
  EXPECT_STREQ(s.midiOutputDevice, "off");
  EXPECT_STREQ(DialogBackupSettings->midiOutputDevice, "off");
  EXPECT_NE(FileText().find("[midi]\nindev=pads\noutdev=off\n"), std::string::npos) << FileText();
  // "all" at index 0, then 1 to 16, so a channel's index equals its number.
  Entries channels{"all"};
  for (int c = 1; c <= 16; ++c) channels.push_back(std::to_string(c));
  EXPECT_EQ(EntriesOf(dialog, IDC_MIDI_INPUT_CHANNEL), channels);
  EXPECT_EQ(Shown(dialog, IDC_MIDI_INPUT_CHANNEL), "2");
  EXPECT_EQ(Shown(dialog, IDC_MIDI_OUTPUT_CHANNEL), "16");
  // Index 1 after "off" is Synth, library port 0, opened at once.
  Do([&] { Choose(dialog, IDC_MIDI_OUTPUT_DEVICE, 1); });
  EXPECT_STREQ(s.midiOutputDevice, "Synth");
  EXPECT_EQ(mMidiOut->opened, std::vector<int>{0}) << "at once";
  Do([&] { Choose(dialog, IDC_MIDI_INPUT_CHANNEL, 0); });
  EXPECT_EQ(s.midiInputChannel, 0);
  EXPECT_EQ(StartsTried(), 0);
}

TEST_F(PreferencesDialogTest, WithoutMidiObjectsTheMidiListsStayEmpty) {
  const HWND dialog = Open();
  for (int id : {IDC_MIDI_INPUT_DEVICE, IDC_MIDI_OUTPUT_DEVICE, IDC_MIDI_INPUT_CHANNEL,
                 IDC_MIDI_OUTPUT_CHANNEL}) {
    EXPECT_EQ(EntriesOf(dialog, id), Entries{}) << id;
  }
  // Without MIDI objects the fill reports false and no file is written.
  EXPECT_FALSE(FillMidiSettingsControls(dialog));
  EXPECT_FALSE(FileWritten());
}

// The audio callback reads the mono switch and the MIDI input callback the
// input channel at every call, while the dialog changes them and Cancel
// copies the whole record back. A build with the thread sanitizer reports
// every access of theirs that is not a whole load or store.
TEST_F(PreferencesDialogTest, TheFieldsTheOtherThreadsReadChangeWhileTheyRead) {
  SetUpMidi({"Keys"}, {"Synth"});
  const StandaloneSettings opening = *CurrentSettings;
  mPlug->SetBlockSize(32);
  // The plug-in's block and the signal vector are both 32 frames, the count the audio thread
  // passes.
  SignalVectorFrames = 32;
  // Past the silent calls after a start: every call runs the plug-in.
  CallbackCount = 51;
  std::atomic<bool> stop{false};
  std::atomic<unsigned> audioCalls{0};
  std::atomic<unsigned> midiCalls{0};
  std::thread audio([&] {
    // Buffers of 64 values, filled with 1.0 for input, are handed to every call.
    std::vector<double> in(64, 1.0), out(64);
    while (!stop) {
      AudioStreamCallback(out.data(), in.data(), 32, 0.0, 0, nullptr);
      ++audioCalls;
    }
  });
  std::thread midi([&] {
    while (!stop) {
      // A note-on on channel 1, made anew for every call.
      std::vector<unsigned char> noteOn{0x90, 60, 100};
      OnMidiInput(0.0, &noteOn, nullptr);
      ++midiCalls;
    }
  });
  // Both read before the first change.
  while (audioCalls == 0 || midiCalls == 0) std::this_thread::yield();
  const INT_PTR result = RunModal({
      [](HWND d) {
        Press(d, IDC_MONO_INPUT);
        Choose(d, IDC_MIDI_INPUT_CHANNEL, 3);
        Choose(d, IDC_MIDI_OUTPUT_CHANNEL, 5);
        Press(d, IDC_MONO_INPUT);
        Press(d, IDC_MONO_INPUT);
      },
      [](HWND d) { Press(d, IDCANCEL); },
  });
  // The threads stop only after the dialog is gone and are joined before any check.
  stop = true;
  audio.join();
  midi.join();
  EXPECT_EQ(result, IDCANCEL);
  EXPECT_EQ(CurrentSettings->monoInput, opening.monoInput);
  EXPECT_EQ(CurrentSettings->midiInputChannel, opening.midiInputChannel);
  EXPECT_EQ(CurrentSettings->midiOutputChannel, opening.midiOutputChannel);
  // Note-ons kept reaching the plug-in through the changes.
  EXPECT_GT(mPlug->ReceivedMidiCount(), 0u);
}

// ---- Apply, OK and Cancel

TEST_F(PreferencesDialogTest, ApplyRestartsEachTimeAndWritesNothing) {
  AddDevice({"Card", 2, 2});
  AddDevice({"USB", 4, 4});
  SetDevices("Card", "Card");
  const HWND dialog = Open();
  // Apply starts each time, even with nothing changed, so two presses give two starts.
  Do([&] { Press(dialog, IDC_APPLY); });
  Do([&] { Press(dialog, IDC_APPLY); });
  EXPECT_EQ(StartsTried(), 2) << "even with nothing changed";
  // The start's devices appear as index:name, Card at index 0 for both.
  EXPECT_EQ(mLastTried, "indev = 0:Card\noutdev = 0:Card\r\n");
  // Choosing USB alone starts nothing until Apply.
  Do([&] { Choose(dialog, IDC_OUTPUT_DEVICE, 1); });
  EXPECT_EQ(StartsTried(), 0);
  Do([&] { Press(dialog, IDC_APPLY); });
  EXPECT_EQ(StartsTried(), 1);
  // With the shared-device driver the input is USB too.
  EXPECT_EQ(mLastTried, "indev = 1:USB\noutdev = 1:USB\r\n") << "the input follows the output";
  // Apply leaves the backup record of the opening as it was, and leaves the dialog open.
  EXPECT_STREQ(DialogBackupSettings->audioOutputDevice, "Card");
  EXPECT_TRUE(IsWindow(dialog));
  EXPECT_FALSE(FileWritten());
}

TEST_F(PreferencesDialogTest, OkRestartsWhenTheRecordDiffersFromTheRunningOne) {
  struct Row {
    const char* name;
    std::function<void(HWND)> change;
    std::function<void(HWND)> end;
    int starts;
  };
  const auto ok = [](HWND d) { Press(d, IDOK); };
  // Every row starts once, since without a server no stream runs; Return acts as OK.
  const Row rows[] = {
      // No server: the stream of the last start does not run, so OK starts it.
      {"nothing changed", [](HWND) {}, ok, 1},
      {"another output device", [](HWND d) { Choose(d, IDC_OUTPUT_DEVICE, 1); }, ok, 1},
      {"a MIDI channel alone", [](HWND d) { Choose(d, IDC_MIDI_INPUT_CHANNEL, 3); }, ok, 1},
      {"mono input alone", [](HWND d) { Press(d, IDC_MONO_INPUT); }, ok, 1},
      {"Enter", [](HWND d) { Choose(d, IDC_OUTPUT_DEVICE, 1); },
       [](HWND d) { winapi::PressKey(d, VK_RETURN); }, 1},
  };
  AddDevice({"Card", 2, 2});
  AddDevice({"USB", 4, 4});
  SetUpMidi({"Keys"}, {"Synth"});
  for (const Row& row : rows) {
    SetDevices("Card", "Card");
    CurrentSettings->midiInputChannel = 0;
    CurrentSettings->monoInput = 0;
    // As after a successful start with these settings.
    *RunningSettings = *CurrentSettings;
    // Clears lines left by the last row, so only this row's starts are counted.
    StartsTried();
    EXPECT_EQ(RunModal({row.change, row.end}), IDOK) << row.name;
    EXPECT_EQ(StartsTried(), row.starts) << row.name;
    // The main window writes the file after OK; the dialog does not.
    EXPECT_FALSE(FileWritten()) << row.name;
  }
}

// The driver change closes the stream; switched back, every field equals the
// running record again, and OK must still start the stream.
TEST_F(PreferencesDialogTest, OkAfterTheDriverSwitchedAwayAndBackStartsTheStream) {
  SetDevices("Default Device", "Default Device");
  // As after a successful start with these settings.
  *RunningSettings = *CurrentSettings;
  const int first = static_cast<int>(SharedDeviceDriver());
  const int other = static_cast<int>(SeparateDevicesDriver());
  // Away to the separate-devices driver and back to the shared one, which comes back with no
  // devices.
  const INT_PTR result = RunModal({
      [other](HWND d) { Choose(d, IDC_DRIVER_TYPE, other); },
      [first](HWND d) { Choose(d, IDC_DRIVER_TYPE, first); },
      [this](HWND d) {
        // The first driver lists its device again (JACK without its server
        // lists none of its own).
        AddDevice({"Card", 2, 2, {44100, 48000}, true});
        StartsTried();
        Press(d, IDOK);
      },
  });
  EXPECT_EQ(result, IDOK);
  // The record again equals the running one byte for byte, and OK starts all the same.
  EXPECT_EQ(std::memcmp(CurrentSettings, RunningSettings, sizeof(StandaloneSettings)), 0)
      << "the same settings as the running ones";
  EXPECT_EQ(StartsTried(), 1);
  // Card, added after the switch back, is at index 0.
  EXPECT_EQ(mLastTried, "indev = 0:Card\noutdev = 0:Card\r\n");
}

TEST_F(PreferencesDialogTest, CancelBringsBackTheSettingsOfTheOpeningAndRestartsWithThem) {
  struct Row {
    const char* name;
    std::function<void(HWND)> change;
    std::function<void(HWND)> end;
    bool restarts;
  };
  const auto cancel = [](HWND d) { Press(d, IDCANCEL); };
  // Only "nothing changed" ends without a restart; Escape and the close box end as Cancel does.
  const Row rows[] = {
      {"nothing changed", [](HWND) {}, cancel, false},
      {"a MIDI channel alone", [](HWND d) { Choose(d, IDC_MIDI_INPUT_CHANNEL, 3); }, cancel, true},
      {"another output device, applied",
       [](HWND d) {
         Choose(d, IDC_OUTPUT_DEVICE, 1);
         // Apply is queued on idle, so it runs before the Cancel step that follows.
         winapi::WhenIdle([d] { Press(d, IDC_APPLY); });
       },
       cancel, true},
      {"Escape", [](HWND d) { Choose(d, IDC_OUTPUT_DEVICE, 1); },
       [](HWND d) { winapi::PressKey(d, VK_ESCAPE); }, true},
      {"the close box", [](HWND d) { Choose(d, IDC_OUTPUT_DEVICE, 1); },
       [](HWND d) { winapi::ClickCloseBox(d); }, true},
  };
  SetUpMidi({"Keys"}, {"Synth"});
  for (const Row& row : rows) {
    // Each row selects the driver again and adds the devices again, since a restart empties the
    // lists.
    UseDriver(SharedDeviceDriver());
    AddDevice({"Card", 2, 2});
    AddDevice({"USB", 4, 4});
    SetDevices("Card", "Card");
    CurrentSettings->midiInputChannel = 0;
    const StandaloneSettings opening = *CurrentSettings;
    EXPECT_EQ(RunModal({row.change, row.end}), IDCANCEL) << row.name;
    // The whole record equals the one taken at the opening, byte for byte.
    EXPECT_EQ(std::memcmp(CurrentSettings, &opening, sizeof opening), 0) << row.name;
    // The restart selects the driver anew and lists its devices again: JACK
    // without its server has none, so the start ends at the name look-up.
    // (The driver object's address tells nothing: a new one can take the
    // old one's place.)
    EXPECT_EQ(AudioDeviceNames.empty(), row.restarts) << row.name;
    EXPECT_FALSE(FileWritten()) << row.name;
  }
}

TEST_F(PreferencesDialogTest, CancelReopensThePortsNamedAtTheOpening) {
  SetUpMidi({"Keys", "Pads"}, {"Synth"});
  CopySettingsText(CurrentSettings->midiInputDevice, "Keys");
  // Index 2 after "off" and Keys is Pads, library port 1.
  const auto choosePads = [](HWND d) { Choose(d, IDC_MIDI_INPUT_DEVICE, 2); };
  EXPECT_EQ(RunModal({choosePads, [](HWND d) { Press(d, IDCANCEL); }}), IDCANCEL);
  EXPECT_STREQ(CurrentSettings->midiInputDevice, "Keys");
  // Pads opens as library port 1, then Cancel reopens Keys as port 0.
  EXPECT_EQ(mMidiIn->opened, (std::vector<int>{1, 0})) << "Pads, then Keys again";
  EXPECT_TRUE(mMidiIn->isOpen);
  EXPECT_FALSE(mMidiOut->isOpen) << "off before and after";
}

// ---- Faults mended

TEST_F(PreferencesDialogTest, ANameLongerThanTheFieldIsCutAt99Characters) {
  // 120 characters, longer than the name field holds.
  const std::string longName(120, 'x');
  AddDevice({"Card", 2, 2});
  AddDevice({longName, 2, 2});
  SetDevices("Card", "Card");
  const HWND dialog = Open();
  Do([&] { Choose(dialog, IDC_OUTPUT_DEVICE, 1); });
  // The stored name holds the first 99 characters.
  EXPECT_EQ(std::string(CurrentSettings->audioOutputDevice), longName.substr(0, 99));
  // The field after the name keeps its value.
  EXPECT_STREQ(CurrentSettings->sampleRate, "44100") << "the next field untouched";
}

TEST_F(PreferencesDialogTest, ADeviceGoneSinceTheScanHasNoChannelsAndNoRates) {
  UseDriver(SeparateDevicesDriver());
  AddDevice({"Mic", 2, 0, {44100}});
  // Speakers is at index 1 and gone, so reading its record throws.
  AddDevice({"Speakers", 0, 2, {44100}, false, true});
  SetDevices("Mic", "Speakers");
  ::testing::internal::CaptureStderr();
  const HWND dialog = Open();
  const std::string report = ::testing::internal::GetCapturedStderr();
  ASSERT_TRUE(dialog);
  // The dialog reports the failed record on stderr with the device's index and the error's text.
  EXPECT_NE(report.find("audio device 1: no such device"), std::string::npos) << report;
  // The gone device offers no channels and, with it, no rate both devices offer.
  EXPECT_EQ(EntriesOf(dialog, IDC_OUTPUT_CHANNEL_2), Entries{});
  EXPECT_EQ(EntriesOf(dialog, IDC_INPUT_CHANNEL_2), (Entries{"1", "2"}));
  EXPECT_EQ(EntriesOf(dialog, IDC_SAMPLING_RATE), Entries{});
  EXPECT_EQ(EntriesOf(dialog, IDC_SIGNAL_VECTOR_SIZE).size(), 7u) << "the dialog went on";
}

TEST_F(PreferencesDialogTest, AMidiPortThatFailsIsReportedAndLeftClosed) {
  struct Row {
    bool output;
    bool failOpen;
    bool failClose;
    int choice;
    const char* text;
    const char* caption;
  };
  // A failing open is tried on a choice of the port already open; a failing close on a choice of
  // "off".
  const Row rows[] = {
      {false, true, false, 1, "the port would not open", "MIDI Input"},
      {false, false, true, 0, "the port would not close", "MIDI Input"},
      {true, true, false, 1, "the port would not open", "MIDI Output"},
      {true, false, true, 0, "the port would not close", "MIDI Output"},
  };
  for (const Row& row : rows) {
    SetUpMidi({"Keys"}, {"Synth"});
    MadeUpInput& input = *mMidiIn;
    MadeUpOutput& output = *mMidiOut;
    const int id = row.output ? IDC_MIDI_OUTPUT_DEVICE : IDC_MIDI_INPUT_DEVICE;
    const HWND dialog = Open();
    // A port open to begin with, for the close to fail on.
    Do([&] { Choose(dialog, id, 1); });
    ASSERT_TRUE(mMessageBoxes.empty());
    // Both fakes get the flags; only the one behind the chosen list acts on them.
    input.failOpen = output.failOpen = row.failOpen;
    input.failClose = output.failClose = row.failClose;
    ::testing::internal::CaptureStderr();
    // The failure's report on stderr is captured and dropped; the message box is what is checked.
    Do([&] { Choose(dialog, id, row.choice); });
    ::testing::internal::GetCapturedStderr();
    ASSERT_EQ(mMessageBoxes.size(), 1u) << row.text;
    EXPECT_EQ(mMessageBoxes[0].owner, dialog);
    EXPECT_EQ(mMessageBoxes[0].text, row.text);
    EXPECT_EQ(mMessageBoxes[0].caption, row.caption);
    EXPECT_EQ(mMessageBoxes[0].type, MB_OK);
    // A failing close leaves the fake open, so the port ends closed only after a further close,
    // which the fake lets succeed.
    EXPECT_FALSE(input.isOpen || output.isOpen) << row.text;
    EXPECT_TRUE(IsWindow(dialog));
    mMessageBoxes.clear();
    DestroyWindow(dialog);
    // The next row's SetUpMidi makes new objects, so this row's are deleted here.
    delete MidiIn;
    delete MidiOut;
    MidiInputPorts.clear();
    MidiOutputPorts.clear();
  }
  // Reset after the loop, so TearDown does not delete the last row's objects again.
  MidiIn = nullptr;
  MidiOut = nullptr;
}

}  // namespace
