#pragma once

class IPlugStandalone;

// The program's one plug-in. It exists before the audio stream starts or a
// MIDI port opens, and is deleted only after both have stopped: the audio
// callback and the MIDI input call it without a test.
extern IPlugStandalone* PluginInstance;
