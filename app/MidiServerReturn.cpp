#include "app/MidiServerReturn.h"

#include "app/MidiPorts.h"
#include "app/MidiServerWatch.h"
#include "app/PluginInstance.h"
#include "app/SettingsFile.h"
#include "platform/framework/standalone/IPlugStandalone.h"

void RenewMidiAfterServerReturn() {
  SetAsideMidiObjectsOfGoneServer();
  if (!WatchReturnedMidiServer()) return;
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
