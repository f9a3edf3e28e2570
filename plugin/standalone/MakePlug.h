#pragma once

#include <cstdint>

#include "plugin/MakePlug.h"

class RtMidiOut;

// The program's instance maker: the plug-in sends its MIDI through midiOut
// (null when the program has no MIDI output) on the channel at
// midiOutChannel, read at every send; both must outlive the plug-in. A
// program that lives in a bundle names it by bundleID. Never null: a
// failure, running out of memory included, reaches the caller as the
// exception, with the object's memory already freed.
BrivoxAxebench* MakePlug(RtMidiOut* midiOut, const uint16_t* midiOutChannel,
                         const char* bundleID = "");
