// How the Preferences dialog shows CurrentSettings.

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "app/AudioDevices.h"
#include "app/DefaultDeviceChoice.h"
#include "app/DialogComboBox.h"
#include "app/MidiPorts.h"
#include "app/PreferencesDialog.h"
#include "app/ResourceIds.h"
#include "app/SettingsFile.h"
#include "app/StandalonePlatform.h"

namespace {

constexpr unsigned kMidiChannels = 16;

// Lists the devices and answers the position to show for the stored name:
// the last device of that name; for the default name that no device has,
// the device that name stands for (DefaultDeviceChoice.h), none when it
// stands for none; else the first. -1 for an empty list.
int FillDeviceList(HWND window, int id, const std::vector<uint32_t>& devices,
                   const char* storedName, const char* defaultName, int32_t defaultChoice) {
  ResetComboBox(window, id);
  int named = -1;
  const bool storedIsDefault = std::strcmp(storedName, defaultName) == 0;
  int fallback = devices.empty() || storedIsDefault ? -1 : 0;
  for (size_t position = 0; position < devices.size(); ++position) {
    const std::string name = AudioDeviceNameAt(static_cast<int32_t>(devices[position]));
    AddComboText(window, id, name.c_str());
    if (name == storedName) named = static_cast<int>(position);
    if (storedIsDefault && static_cast<int32_t>(devices[position]) == defaultChoice) {
      fallback = static_cast<int>(position);
    }
  }
  return named >= 0 ? named : fallback;
}

// The device index at that position of the list; -1 outside it.
int32_t DeviceAt(const std::vector<uint32_t>& devices, int position) {
  if (position < 0 || static_cast<size_t>(position) >= devices.size()) return -1;
  return static_cast<int32_t>(devices[position]);
}

// The position of that device index in the list; -1 when it is not there.
int PositionOf(const std::vector<uint32_t>& devices, int32_t device) {
  for (size_t position = 0; position < devices.size(); ++position) {
    if (static_cast<int32_t>(devices[position]) == device) return static_cast<int>(position);
  }
  return -1;
}

// The record of the device at that position of the list. No device, and a
// device gone since the scan, count as a device without channels and rates:
// its lists stay empty and the dialog goes on.
RtAudio::DeviceInfo DeviceRecordAt(const std::vector<uint32_t>& devices, int position) {
  if (position < 0 || static_cast<size_t>(position) >= devices.size()) {
    return RtAudio::DeviceInfo{};
  }
  try {
    return AudioDeviceInfoAt(devices[position]);
  } catch (const RtAudioError& error) {
    std::fprintf(stderr, "audio device %u: %s\n", devices[position], error.what());
    return RtAudio::DeviceInfo{};
  }
}

// The first list of a pair ends one channel before the second: the stream
// takes two adjacent channels from the first one, so the first leaves room
// for its neighbour.
void FillChannelPair(HWND window, int firstId, int secondId, unsigned channels,
                     uint16_t firstChannel, uint16_t secondChannel) {
  ResetComboBox(window, firstId);
  ResetComboBox(window, secondId);
  // Counting up rather than to channels - 1 keeps a device without channels
  // from wrapping round below zero.
  for (unsigned channel = 1; channel < channels; ++channel) {
    AddComboNumber(window, firstId, channel);
    AddComboNumber(window, secondId, channel);
  }
  if (channels > 0) AddComboNumber(window, secondId, channels);
  SelectComboEntry(window, firstId, firstChannel - 1);
  SelectComboEntry(window, secondId, secondChannel - 1);
}

template <size_t N>
void FillSizeList(HWND window, int id, const char* const (&choices)[N], const char* stored) {
  ResetComboBox(window, id);
  for (const char* choice : choices) AddComboText(window, id, choice);
  SelectComboEntry(window, id, FindComboText(window, id, stored));
}

// A stored port that is no longer offered turns "off", in the file at once.
void FillMidiPortList(HWND window, int id, const std::vector<std::string>& ports,
                      char (&storedName)[StandaloneSettings::kTextSize]) {
  for (const std::string& port : ports) AddComboText(window, id, port.c_str());
  int position = FindComboText(window, id, storedName);
  if (position < 0) {
    CopySettingsText(storedName, "off");
    WriteSettingsFile();
    position = 0;
  }
  SelectComboEntry(window, id, position);
}

void FillMidiChannelList(HWND window, int id, uint16_t channel) {
  AddComboText(window, id, "all");
  for (unsigned c = 1; c <= kMidiChannels; ++c) AddComboNumber(window, id, c);
  SelectComboEntry(window, id, channel);
}

}  // namespace

void FillPreferencesDialog(HWND window) {
  for (unsigned driver = 0; driver < AudioDriverCount(); ++driver) {
    AddComboText(window, IDC_DRIVER_TYPE, AudioDriverName(driver).c_str());
  }
  SelectComboEntry(window, IDC_DRIVER_TYPE, CurrentSettings->driverType);
  FillAudioSettingsControls(window);
  FillMidiSettingsControls(window);
}

void FillAudioSettingsControls(HWND window) {
  const StandaloneSettings& s = *CurrentSettings;
  FillDeviceControls(window);
  SendDlgItemMessageA(window, IDC_MONO_INPUT, BM_SETCHECK,
                      LoadSharedField(s.monoInput) ? BST_CHECKED : BST_UNCHECKED, 0);
  FillSizeList(window, IDC_IO_VECTOR_SIZE, IOVectorSizeChoices, s.ioVectorSize);
  FillSizeList(window, IDC_SIGNAL_VECTOR_SIZE, SignalVectorSizeChoices, s.signalVectorSize);
}

void FillDeviceControls(HWND window) {
  const StandaloneSettings& s = *CurrentSettings;
  // The list's choice, not the field: no selection counts as a driver
  // outside the list, that is as the first driver.
  const unsigned driver = static_cast<unsigned>(ComboSelection(window, IDC_DRIVER_TYPE));
  const bool oneDevice = AudioDriverSharesOneDevice(driver);
  EnableWindow(GetDlgItem(window, IDC_INPUT_DEVICE), !oneDevice);
  EnableWindow(GetDlgItem(window, IDC_DRIVER_SETUP), AudioDriverHasSetup(driver));
  const int output =
      FillDeviceList(window, IDC_OUTPUT_DEVICE, OutputCapableDevices, s.audioOutputDevice,
                     DefaultAudioOutputDeviceName(), DefaultOutputDeviceChoice());
  const int32_t outputIndex = DeviceAt(OutputCapableDevices, output);
  const int listedInput =
      FillDeviceList(window, IDC_INPUT_DEVICE, InputCapableDevices, s.audioInputDevice,
                     DefaultAudioInputDeviceName(), DefaultInputDeviceFor(outputIndex));
  // One device carries both directions: the input box names the output
  // device, and nothing when that device has no inputs.
  const int input = oneDevice ? PositionOf(InputCapableDevices, outputIndex) : listedInput;
  SelectComboEntry(window, IDC_INPUT_DEVICE, input);
  SelectComboEntry(window, IDC_OUTPUT_DEVICE, output);
  const RtAudio::DeviceInfo outputDevice = DeviceRecordAt(OutputCapableDevices, output);
  const RtAudio::DeviceInfo inputDevice =
      oneDevice ? outputDevice : DeviceRecordAt(InputCapableDevices, input);
  FillInputChannelLists(window, inputDevice);
  FillOutputChannelLists(window, outputDevice);
  FillSampleRateList(window, inputDevice, outputDevice);
}

void FillInputChannelLists(HWND window, const RtAudio::DeviceInfo& inputDevice) {
  FillChannelPair(window, IDC_INPUT_CHANNEL_1, IDC_INPUT_CHANNEL_2, inputDevice.inputChannels,
                  CurrentSettings->firstInputChannel, CurrentSettings->secondInputChannel);
}

void FillOutputChannelLists(HWND window, const RtAudio::DeviceInfo& outputDevice) {
  FillChannelPair(window, IDC_OUTPUT_CHANNEL_1, IDC_OUTPUT_CHANNEL_2, outputDevice.outputChannels,
                  CurrentSettings->firstOutputChannel, CurrentSettings->secondOutputChannel);
}

void FillSampleRateList(HWND window, const RtAudio::DeviceInfo& inputDevice,
                        const RtAudio::DeviceInfo& outputDevice) {
  ResetComboBox(window, IDC_SAMPLING_RATE);
  std::vector<unsigned> rates;
  for (unsigned rate : inputDevice.sampleRates) {
    for (unsigned other : outputDevice.sampleRates) {
      if (rate == other) rates.push_back(rate);
    }
  }
  for (unsigned rate : rates) AddComboNumber(window, IDC_SAMPLING_RATE, rate);
  int position = FindComboText(window, IDC_SAMPLING_RATE, CurrentSettings->sampleRate);
  // Devices that run at one rate only (a JACK server runs at its own) start
  // at no other: the stored rate would fail every start.
  if (position < 0 && rates.size() == 1) {
    position = 0;
    CopySettingsText(CurrentSettings->sampleRate, std::to_string(rates[0]).c_str());
  }
  SelectComboEntry(window, IDC_SAMPLING_RATE, position);
}

bool FillMidiSettingsControls(HWND window) {
  if (!MidiIn || !MidiOut) return false;
  StandaloneSettings& s = *CurrentSettings;
  FillMidiPortList(window, IDC_MIDI_INPUT_DEVICE, MidiInputPorts, s.midiInputDevice);
  FillMidiPortList(window, IDC_MIDI_OUTPUT_DEVICE, MidiOutputPorts, s.midiOutputDevice);
  FillMidiChannelList(window, IDC_MIDI_INPUT_CHANNEL, LoadSharedField(s.midiInputChannel));
  FillMidiChannelList(window, IDC_MIDI_OUTPUT_CHANNEL, LoadSharedField(s.midiOutputChannel));
  return true;
}
