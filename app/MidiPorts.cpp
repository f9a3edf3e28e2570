#include "app/MidiPorts.h"

#include <sys/stat.h>

#include <cstring>

#include "app/MidiPortList.h"
#include "app/MidiPortSwitch.h"
#include "app/MidiServerWatch.h"
#include "app/PluginInstance.h"
#include "app/SettingsFile.h"
#include "app/StandalonePlatform.h"
#include "app/UnexpectedMidiReport.h"
#include "platform/framework/IMidiMsg.h"
#include "platform/framework/standalone/IPlugStandalone.h"

RtMidiIn* MidiIn = nullptr;
RtMidiOut* MidiOut = nullptr;
std::vector<std::string> MidiInputPorts;
std::vector<std::string> MidiOutputPorts;

namespace {

constexpr size_t kMaxShortMessage = 3;

// A stored name that no port has turns "off", in the file at once.
int32_t PortNumberOrOff(int32_t number, char (&storedName)[StandaloneSettings::kTextSize]) {
  if (number != -1) return number;
  CopySettingsText(storedName, "off");
  WriteSettingsFile();
  return 0;
}

}  // namespace

RtMidi::Api MidiApi() {
  // The ALSA sequencer refuses to start without its device node, and the
  // library would then throw rather than try JACK.
  struct stat status;
  return stat("/dev/snd/seq", &status) == 0 ? RtMidi::LINUX_ALSA : RtMidi::UNIX_JACK;
}

bool SetUpMidi() {
  if (MidiApi() == RtMidi::UNIX_JACK) WatchMidiServer();
  try {
    MidiIn = new RtMidiIn(MidiApi(), "RtMidi Input Client");
  } catch (const RtMidiError& error) {
    error.printMessage();
    return false;
  }
  try {
    MidiOut = new RtMidiOut(MidiApi(), "RtMidi Output Client");
  } catch (const RtMidiError& error) {
    error.printMessage();
    return false;
  }
  MidiIn->setCallback(OnMidiInput, nullptr);
  MidiIn->ignoreTypes(true, true, true);
  return true;
}

void ScanMidiPorts() {
  if (!MidiIn || !MidiOut) return;
  AppendMidiPortNames(*MidiIn, &MidiInputPorts, VirtualMidiInputPort().listName);
  AppendMidiPortNames(*MidiOut, &MidiOutputPorts, VirtualMidiOutputPort().listName);
}

int32_t FindMidiInPort(const char* name) {
  return MidiIn ? FindMidiPortNumber(*MidiIn, name, VirtualMidiInputPort().listName) : -1;
}

int32_t FindMidiOutPort(const char* name) {
  return MidiOut ? FindMidiPortNumber(*MidiOut, name, VirtualMidiOutputPort().listName) : -1;
}

bool SelectMidiInput(const char* name, std::string* failure) {
  SetAsideMidiObjectsOfGoneServer();
  if (!MidiIn) return false;
  const std::string chosen = name;
  const int32_t number = PortNumberOrOff(FindMidiInPort(name), CurrentSettings->midiInputDevice);
  SwitchMidiPort(*MidiIn, number, "RtMidi Input", "input", chosen.c_str(), failure,
                 VirtualMidiInputPort());
  return true;
}

bool SelectMidiOutput(const char* name, std::string* failure) {
  SetAsideMidiObjectsOfGoneServer();
  if (!MidiOut) return false;
  const std::string chosen = name;
  const int32_t number = PortNumberOrOff(FindMidiOutPort(name), CurrentSettings->midiOutputDevice);
  SwitchMidiPort(*MidiOut, number, "RtMidi Output", "output", chosen.c_str(), failure,
                 VirtualMidiOutputPort());
  return true;
}

bool SameMidiSettings() {
  const StandaloneSettings& a = *CurrentSettings;
  const StandaloneSettings& b = *DialogBackupSettings;
  return std::strncmp(a.midiInputDevice, b.midiInputDevice, StandaloneSettings::kTextSize) == 0 &&
         std::strncmp(a.midiOutputDevice, b.midiOutputDevice, StandaloneSettings::kTextSize) == 0 &&
         LoadSharedField(a.midiInputChannel) == LoadSharedField(b.midiInputChannel) &&
         LoadSharedField(a.midiOutputChannel) == LoadSharedField(b.midiOutputChannel);
}

void OnMidiInput(double /*timeStamp*/, std::vector<unsigned char>* message, void* /*userData*/) {
  // Held before the settings are read too: at quit they go after the plug-in.
  const PluginInstanceHold hold;
  if (!message || message->empty()) return;
  const size_t length = message->size();
  if (length > kMaxShortMessage) {
    // With system exclusive ignored none should come; one that does has no
    // form the plug-in takes, and is dropped.
    ReportUnexpectedMidiMessage(length);
    return;
  }
  // Before the plug-in is made or once it is going, a message has nowhere
  // to go.
  IPlugStandalone* const plug = hold.Plug();
  if (!plug) return;
  const std::vector<unsigned char>& bytes = *message;
  IMidiMsg msg(0, bytes[0], length > 1 ? bytes[1] : 0, length > 2 ? bytes[2] : 0);
  const uint16_t channel = LoadSharedField(CurrentSettings->midiInputChannel);
  if (channel != 0 && channel != msg.Channel() + 1) return;
  plug->ProcessMidiMsg(&msg);
}
