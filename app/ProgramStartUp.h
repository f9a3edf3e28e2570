#pragma once

#include <cstdint>

class IPlugStandalone;
class RtMidiOut;

// What the program makes the plug-in with: the system's MakeProgramPlug. A
// test may put a maker of its own here. It is handed the MIDI output (null
// without one) and the address of the MIDI output channel, and never answers
// null.
using PlugMaker = IPlugStandalone* (*)(RtMidiOut* midiOut, const uint16_t* midiOutputChannel);
extern PlugMaker ProgramPlugMaker;

// The start-up once the settings are in place: the audio driver and its
// devices, MIDI and its ports, the plug-in at preset 0, the stored MIDI
// ports and the stored audio devices, in this order: the plug-in exists
// before a port opens or the stream starts, and it is reset for the
// stream's rate and size before the stream opens.
void BringUpDevicesAndPlugIn();
