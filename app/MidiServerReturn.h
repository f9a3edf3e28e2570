#pragma once

// MIDI through JACK after the server that the MIDI objects used has gone
// (MidiServerWatch.h): once a server runs again, the program makes new
// objects on it, since the old ones must never be called again.

// Where the MIDI objects' server has gone and a server runs now: new MIDI
// objects on it, its ports in the port lists, the new output handed to the
// plug-in, and the ports the settings name opened, as at the start (a name
// that the new server lacks turns "off"). While no server runs, a line on
// standard output says so, and a later call tries again.
void RenewMidiAfterServerReturn();
