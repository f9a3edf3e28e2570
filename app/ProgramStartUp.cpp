/*
 * Runs the start-up in its required order, making the plug-in through ProgramPlugMaker so that a
 * test can swap the maker.
 */
#include "app/ProgramStartUp.h"

#include "app/AudioDevices.h"
#include "app/MidiPorts.h"
#include "app/PluginInstance.h"
#include "app/SettingsFile.h"
#include "app/StandalonePlatform.h"
#include "platform/framework/standalone/IPlugStandalone.h"

PlugMaker ProgramPlugMaker = MakeProgramPlug;

void BringUpDevicesAndPlugIn() {
  SelectAudioDriver();
  ScanAudioDevices();
  SetUpMidi();
  ScanMidiPorts();
  // Stored with release before any port opens, since the MIDI thread already runs from the port
  // scan on.
  StorePluginInstance(ProgramPlugMaker(MidiOut, &CurrentSettings->midiOutputChannel));
  PluginInstance->RestorePreset(0);
  SelectMidiInput(CurrentSettings->midiInputDevice);
  SelectMidiOutput(CurrentSettings->midiOutputDevice);
  ApplyAudioSettings();
}
