// What the Preferences dialog does with the user's choices.

#include "app/PreferencesDialog.h"

#include <cstring>
#include <string>
#include <vector>

#include "app/AudioDevices.h"
#include "app/DialogComboBox.h"
#include "app/MidiPorts.h"
#include "app/MidiServerReturn.h"
#include "app/ResourceIds.h"
#include "app/SettingsFile.h"
#include "app/StandalonePlatform.h"
#include "app/WindowPlatform.h"

namespace {

constexpr size_t kIOVectorSizeCount = sizeof IOVectorSizeChoices / sizeof IOVectorSizeChoices[0];
constexpr size_t kSignalVectorSizeCount =
    sizeof SignalVectorSizeChoices / sizeof SignalVectorSizeChoices[0];

using SelectMidiPort = bool (*)(const char* name, std::string* failure);

// Whether the stream ran when the dialog opened: a driver switched away and
// back closes it and leaves the records equal, and Cancel must bring it back.
bool StreamRanAtOpening = false;

bool StreamRuns() { return Audio && Audio->isStreamRunning(); }

// ---- Driver and devices

// The first device's name. A driver without devices of that direction keeps
// the default name, which finds the driver's default device once it has one.
std::string FirstDeviceName(const std::vector<uint32_t>& devices, const char* defaultName) {
  return devices.empty() ? defaultName : AudioDeviceNameAt(static_cast<int32_t>(devices[0]));
}

void OnDriverChange(HWND window) {
  StandaloneSettings& s = *CurrentSettings;
  const int driver = ComboSelection(window, IDC_DRIVER_TYPE);
  if (driver < 0 || driver == s.driverType) return;
  s.driverType = static_cast<uint16_t>(driver);
  // The running stream closes here; sound comes back with Apply or OK.
  SelectAudioDriver();
  ScanAudioDevices();
  CopySettingsText(s.audioInputDevice,
                   FirstDeviceName(InputCapableDevices, DefaultAudioInputDeviceName()).c_str());
  CopySettingsText(s.audioOutputDevice,
                   FirstDeviceName(OutputCapableDevices, DefaultAudioOutputDeviceName()).c_str());
  s.firstInputChannel = s.firstOutputChannel = 1;
  s.secondInputChannel = s.secondOutputChannel = 2;
  FillAudioSettingsControls(window);
}

void OnDeviceChange(HWND window, int id, char (&field)[StandaloneSettings::kTextSize],
                    uint16_t* firstChannel, uint16_t* secondChannel) {
  if (!CopyComboSelection(window, id, field)) return;
  *firstChannel = 1;
  *secondChannel = 2;
  FillDeviceControls(window);
}

// The second channel of a pair always follows the first.
void OnFirstChannelChange(HWND window, int firstId, int secondId, uint16_t* firstChannel,
                          uint16_t* secondChannel) {
  const int position = ComboSelection(window, firstId);
  if (position < 0) return;
  *firstChannel = static_cast<uint16_t>(position + 1);
  *secondChannel = static_cast<uint16_t>(position + 2);
  SelectComboEntry(window, secondId, position + 1);
}

// A choice in the second list of a pair is undone at once.
void OnSecondChannelChange(HWND window, int secondId, uint16_t secondChannel) {
  SelectComboEntry(window, secondId, secondChannel - 1);
}

// A signal vector larger than the I/O vector drops to the smallest size. A
// list without a selection (a size from a hand-edited file) has nothing to
// compare: its field stays as it is and the other takes its choice.
void OnBufferSizeChange(HWND window) {
  StandaloneSettings& s = *CurrentSettings;
  const int io = ComboSelection(window, IDC_IO_VECTOR_SIZE);
  const int signal = ComboSelection(window, IDC_SIGNAL_VECTOR_SIZE);
  const bool hasIo = io >= 0 && static_cast<size_t>(io) < kIOVectorSizeCount;
  const bool hasSignal = signal >= 0 && static_cast<size_t>(signal) < kSignalVectorSizeCount;
  if (hasIo) CopySettingsText(s.ioVectorSize, IOVectorSizeChoices[io]);
  if (!hasSignal) return;
  if (hasIo &&
      DecimalValue(IOVectorSizeChoices[io]) < DecimalValue(SignalVectorSizeChoices[signal])) {
    CopySettingsText(s.signalVectorSize, SignalVectorSizeChoices[0]);
    SelectComboEntry(window, IDC_SIGNAL_VECTOR_SIZE, 0);
    return;
  }
  CopySettingsText(s.signalVectorSize, SignalVectorSizeChoices[signal]);
}

// ---- MIDI

// A port that would not open or close is left closed and the user told.
void ReportMidiFailure(HWND window, const std::string& failure, const char* caption) {
  if (!failure.empty()) ShowMessageBox(window, failure.c_str(), caption, MB_OK);
}

void OpenMidiPort(HWND window, SelectMidiPort select, char (&field)[StandaloneSettings::kTextSize],
                  const char* caption) {
  std::string failure;
  select(field, &failure);
  ReportMidiFailure(window, failure, caption);
}

void OnMidiPortChange(HWND window, int id, SelectMidiPort select,
                      char (&field)[StandaloneSettings::kTextSize], const char* caption) {
  if (CopyComboSelection(window, id, field)) OpenMidiPort(window, select, field, caption);
}

// The MIDI threads read the channel as the user changes it.
void OnMidiChannelChange(HWND window, int id, uint16_t* channel) {
  const int position = ComboSelection(window, id);
  if (position >= 0) StoreSharedField(*channel, static_cast<uint16_t>(position));
}

void OpenMidiInput(HWND window) {
  OpenMidiPort(window, SelectMidiInput, CurrentSettings->midiInputDevice, "MIDI Input");
}

void OpenMidiOutput(HWND window) {
  OpenMidiPort(window, SelectMidiOutput, CurrentSettings->midiOutputDevice, "MIDI Output");
}

// ---- Closing

void OnOk(HWND window) {
  // Whole records, byte for byte: a change of the MIDI part alone restarts
  // the audio too. A driver switched away and back leaves the records equal
  // and the stream closed, so a stream that does not run starts as well.
  const bool changed =
      std::memcmp(CurrentSettings, RunningSettings, sizeof(StandaloneSettings)) != 0;
  const bool running = Audio && Audio->isStreamRunning();
  if (changed || !running) ApplyAudioSettings();
  EndDialog(window, IDOK);
}

void OnCancel(HWND window) {
  EndDialog(window, IDCANCEL);
  const bool sameAudio = SameAudioSettings();
  const bool sameMidi = SameMidiSettings();
  const bool streamLost = StreamRanAtOpening && !StreamRuns();
  if (sameAudio && sameMidi && !streamLost) return;
  *CurrentSettings = *DialogBackupSettings;
  SelectAudioDriver();
  ScanAudioDevices();
  ApplyAudioSettings();
  if (sameMidi) return;
  OpenMidiInput(window);
  OpenMidiOutput(window);
}

// ---- Commands

void OnSelectionChange(HWND window, int id) {
  StandaloneSettings& s = *CurrentSettings;
  switch (id) {
    case IDC_DRIVER_TYPE:
      OnDriverChange(window);
      break;
    case IDC_INPUT_DEVICE:
      OnDeviceChange(window, id, s.audioInputDevice, &s.firstInputChannel, &s.secondInputChannel);
      break;
    case IDC_OUTPUT_DEVICE:
      OnDeviceChange(window, id, s.audioOutputDevice, &s.firstOutputChannel,
                     &s.secondOutputChannel);
      break;
    case IDC_IO_VECTOR_SIZE:
    case IDC_SIGNAL_VECTOR_SIZE:
      OnBufferSizeChange(window);
      break;
    case IDC_SAMPLING_RATE:
      CopyComboSelection(window, id, s.sampleRate);
      break;
    case IDC_INPUT_CHANNEL_1:
      OnFirstChannelChange(window, id, IDC_INPUT_CHANNEL_2, &s.firstInputChannel,
                           &s.secondInputChannel);
      break;
    case IDC_INPUT_CHANNEL_2:
      OnSecondChannelChange(window, id, s.secondInputChannel);
      break;
    case IDC_OUTPUT_CHANNEL_1:
      OnFirstChannelChange(window, id, IDC_OUTPUT_CHANNEL_2, &s.firstOutputChannel,
                           &s.secondOutputChannel);
      break;
    case IDC_OUTPUT_CHANNEL_2:
      OnSecondChannelChange(window, id, s.secondOutputChannel);
      break;
    case IDC_MIDI_INPUT_DEVICE:
      OnMidiPortChange(window, id, SelectMidiInput, s.midiInputDevice, "MIDI Input");
      break;
    case IDC_MIDI_OUTPUT_DEVICE:
      OnMidiPortChange(window, id, SelectMidiOutput, s.midiOutputDevice, "MIDI Output");
      break;
    case IDC_MIDI_INPUT_CHANNEL:
      OnMidiChannelChange(window, id, &s.midiInputChannel);
      break;
    case IDC_MIDI_OUTPUT_CHANNEL:
      OnMidiChannelChange(window, id, &s.midiOutputChannel);
      break;
    default:
      break;
  }
}

void OnCommand(HWND window, int id, WORD code) {
  switch (id) {
    case IDOK:
      OnOk(window);
      break;
    case IDCANCEL:
      OnCancel(window);
      break;
    case IDC_APPLY:
      // Restarts even when nothing changed; the file waits for OK.
      ApplyAudioSettings();
      break;
    case IDC_MONO_INPUT:
      // The audio callback reads it at its next call.
      StoreSharedField(
          CurrentSettings->monoInput,
          SendDlgItemMessageA(window, IDC_MONO_INPUT, BM_GETCHECK, 0, 0) == BST_CHECKED ? 1 : 0);
      break;
    case IDC_DRIVER_SETUP:
      if (code == BN_CLICKED) OpenAudioDriverSetup();
      break;
    default:
      if (code == CBN_SELCHANGE) OnSelectionChange(window, id);
      break;
  }
}

}  // namespace

INT_PTR CALLBACK PreferencesDialogProc(HWND window, UINT message, WPARAM wParam,
                                       LPARAM /*lParam*/) {
  switch (message) {
    case WM_INITDIALOG:
      StreamRanAtOpening = StreamRuns();
      // The MIDI lists show the server that runs now.
      RenewMidiAfterServerReturn();
      FillPreferencesDialog(window);
      // After the fill: a port name it turned "off" is "off" in the copy too.
      *DialogBackupSettings = *CurrentSettings;
      return 1;
    case WM_COMMAND:
      OnCommand(window, LOWORD(wParam), HIWORD(wParam));
      return 1;
    default:
      return 0;
  }
}
