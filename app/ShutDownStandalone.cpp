#include "app/ShutDownStandalone.h"

#include "app/AudioDevices.h"
#include "app/AudioStreamFailure.h"
#include "app/MidiPortSwitch.h"
#include "app/MidiPorts.h"
#include "app/MidiServerWatch.h"
#include "app/PluginInstance.h"
#include "app/SettingsFile.h"
#include "app/TearDownWatchdog.h"
#include "platform/framework/standalone/IPlugStandalone.h"

namespace {

// Stops at once, without letting the last periods play out: the JACK back
// end's draining stop waits, without any time limit, for the process cycles
// to tell it that the drain is done. A stream that has left the server's
// cycles (its period changed under it, or the server went away) gets none,
// and a tell that comes just before the wait begins is lost; either way the
// program would never end.
void StopStream() {
  if (!Audio || (!Audio->isStreamOpen() && AudioErrorsGoToCallback(*Audio))) return;
  try {
    Audio->abortStream();
  } catch (const RtAudioError& error) {
    // Also when no stream was ever opened.
    error.printMessage();
  }
}

void CloseMidiPorts() {
  // The settings name the ports in the reports; they may be gone already
  // after a failed start.
  const char* inputName = CurrentSettings ? CurrentSettings->midiInputDevice : "";
  const char* outputName = CurrentSettings ? CurrentSettings->midiOutputDevice : "";
  if (MidiIn) SwitchMidiPort(*MidiIn, 0, "", "input", inputName, nullptr);
  if (MidiOut) SwitchMidiPort(*MidiOut, 0, "", "output", outputName, nullptr);
}

void CloseStream() {
  if (!Audio || !Audio->isStreamOpen()) return;
  try {
    Audio->closeStream();
  } catch (const RtAudioError& error) {
    error.printMessage();
  }
}

void DeleteMidiObjects() {
  // A process cycle that was still in a MIDI object's callback when its port
  // closed would otherwise run on in freed memory.
  AwaitMidiServerCycles();
  delete MidiIn;
  delete MidiOut;
  MidiIn = nullptr;
  MidiOut = nullptr;
  MidiInputPorts.clear();
  MidiOutputPorts.clear();
  StopWatchingMidiServer();
}

void DeleteAudioObject() {
  delete Audio;
  Audio = nullptr;
  AudioDeviceNames.clear();
  InputCapableDevices.clear();
  OutputCapableDevices.clear();
}

}  // namespace

void ShutDownStandalone() {
  const TearDownWatchdog watchdog;
  SetAsideMidiObjectsOfGoneServer();
  StopStream();
  if (MidiIn) MidiIn->cancelCallback();
  CloseMidiPorts();
  CloseStream();
  // A MIDI process cycle may be handing a message to the plug-in right now.
  delete ReleasePluginInstance();
  DeleteSettingsRecords();
  DeleteMidiObjects();
  DeleteAudioObject();
  SettingsFilePath.clear();
}
