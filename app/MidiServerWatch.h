#pragma once

// The JACK server that the MIDI objects are clients of, where MIDI goes
// through JACK. When that server goes away, libjack closes and frees every
// client of the process as soon as the process opens another one (a device
// scan, a stream start), behind the MIDI library's back: from then on any
// call into the MIDI objects, their destructors included, would hand libjack
// a client it has freed. So once the server has gone, the program sets the
// objects aside and never calls them again.

// Opens the watch's own client on the server that the MIDI objects use: no
// ports, only told of the server's end and counting its process cycles.
void WatchMidiServer();
// Closes the watch's client, unless its server has gone.
void StopWatchingMidiServer();
// True once the watched server has gone.
bool MidiServerGone();
// Where the watched server has gone, MidiIn and MidiOut become null and the
// objects are kept, never to be called or deleted.
void SetAsideMidiObjectsOfGoneServer();
// Where the watched server has gone, watches the server that runs now, if
// one does; the gone server's client is left to libjack. True when a new
// server is watched.
bool WatchReturnedMidiServer();
// Waits until the server has run two more process cycles, so that a cycle
// that was running a MIDI object's process callback when its port closed has
// ended; at most two seconds, and not at all without a watched server.
void AwaitMidiServerCycles();
