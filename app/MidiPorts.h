#pragma once

#include <rtmidi/RtMidi.h>

#include <cstdint>
#include <string>
#include <vector>

// The MIDI side of the program: one input and one output object, the port
// lists the preferences offer, and the input callback that hands the chosen
// channel's messages to the plug-in.

// Null when making them failed (the output also when the input failed).
extern RtMidiIn* MidiIn;
extern RtMidiOut* MidiOut;
// "off", the program's own virtual port where the system has one, then
// every port's name in port order: a port's number is its position here.
// Filled at start-up, and anew with new objects on a JACK server that runs
// again (MidiServerReturn.h).
extern std::vector<std::string> MidiInputPorts;
extern std::vector<std::string> MidiOutputPorts;

// The MIDI service both ports are made on: the ALSA sequencer where the
// system has one, else JACK's MIDI. Every variant of the program runs on
// Linux here, so they all choose alike.
RtMidi::Api MidiApi();
// Makes both objects and sets the input callback. False when either object
// could not be made.
bool SetUpMidi();
// Fills both lists when both objects exist.
void ScanMidiPorts();
// 0 for "off"; where the system has the program's own virtual port, 1 for
// its name and p + 2 for the first port p of the name, else p + 1; -1 for
// any other name and without the object.
int32_t FindMidiInPort(const char* name);
int32_t FindMidiOutPort(const char* name);
// Closes the port and opens the named one; a name that no port has becomes
// "off" in CurrentSettings and the settings file. A port that fails to open
// or close is reported on standard error, its error text goes to *failure
// (emptied otherwise) and the port is left closed. False only when there is
// no object, also when the objects were set aside with their JACK server's
// end (MidiServerWatch.h).
bool SelectMidiInput(const char* name, std::string* failure = nullptr);
bool SelectMidiOutput(const char* name, std::string* failure = nullptr);
// True when CurrentSettings and DialogBackupSettings agree in every MIDI
// field.
bool SameMidiSettings();
// The input callback: a message of one to three bytes on the chosen input
// channel (0: any) goes to the plug-in, without the plug-in mutex.
void OnMidiInput(double timeStamp, std::vector<unsigned char>* message, void* userData);
