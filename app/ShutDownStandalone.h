#pragma once

// Tears the program down at exit, or after a failure from wherever the
// start-up got to: the stream is stopped, the MIDI input callback cancelled
// and both ports closed, the stream closed, and only then is the plug-in
// taken from the MIDI threads and deleted once none holds it, followed by
// the settings records, the MIDI objects, the audio object and the settings
// path. Each step acts only on what exists, reports a library error on the
// way and goes on; nothing is written to the settings file. A tear-down that
// the audio library holds up ends the process (TearDownWatchdog.h).
void ShutDownStandalone();
