#include "app/MidiServerReturn.h"

#include <cstdio>

#include "app/MidiPorts.h"
#include "app/MidiServerWatch.h"
#include "app/PluginInstance.h"
#include "app/SettingsFile.h"
#include "platform/framework/standalone/IPlugStandalone.h"

void RenewMidiAfterServerReturn() {
  if (!MidiServerGone()) return;
  SetAsideMidiObjectsOfGoneServer();
  if (!WatchReturnedMidiServer()) {
    // Else the user finds only "off" in the lists and no reason.
    std::puts("MIDI: the JACK server has gone; its ports come back once a server runs again.");
    return;
  }
  MidiInputPorts.clear();
  MidiOutputPorts.clear();
  SetUpMidi();
  ScanMidiPorts();
  // The plug-in's output was an object of the server that went.
  if (IPlugStandalone* plug = LoadPluginInstance()) plug->SetMidiOutput(MidiOut);
  if (!CurrentSettings) return;
  SelectMidiInput(CurrentSettings->midiInputDevice);
  SelectMidiOutput(CurrentSettings->midiOutputDevice);
}
