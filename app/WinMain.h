#pragma once

#include <cstdint>

#include "platform/winapi/Windows.h"

class IPlugStandalone;
class RtMidiOut;

// The program, from the single-instance test to the tear-down. Only the
// instance handle is used. 0 after a normal end and when another instance
// runs (whose main window is brought to the front; nothing else is done);
// 1 when there is no folder for the settings, and after an error that
// escaped the start-up, the loop or the exit: the error is reported with its
// own text and what was made is torn down. The program's resources must be
// registered before.
int WINAPI WinMain(HINSTANCE instance, HINSTANCE previousInstance, LPSTR commandLine,
                   int showCommand);

// What WinMain makes the plug-in with: the program's MakePlug. A test may
// put a maker of its own here. It is handed the MIDI output (null without
// one) and the address of the MIDI output channel, and never answers null.
using PlugMaker = IPlugStandalone* (*)(RtMidiOut* midiOut, const uint16_t* midiOutputChannel);
extern PlugMaker ProgramPlugMaker;
