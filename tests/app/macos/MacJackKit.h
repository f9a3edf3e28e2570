#pragma once

#include <rtmidi/RtMidi.h>

#include "JackServer.h"
#include "MacProgramKit.h"

// The macOS variant in the test's process on a JACK server of the process's
// own (Debian's jackd2 with the dummy driver) in place of the kit's server
// that is not there: MIDI ports, and streams of the server's driver. One
// server for the process, stopped as it ends; the program is shut down
// after each test.
class MacJackTest : public MacProgramTest {
 protected:
  static JackServer& Server();

  void SetUp() override;
  void TearDown() override;
};

// Another program on the server with a MIDI port of each kind: keys that
// send to other programs ("axebench-keys:keys") and a synth that receives
// from them ("axebench-synth:synth").
struct OtherMidiProgram {
  OtherMidiProgram();

  RtMidiOut keys;
  RtMidiIn synth;
};
