#pragma once

#include <rtmidi/RtMidi.h>

#include "JackServer.h"
#include "MacProgramKit.h"
#include "app/MidiPorts.h"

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

// Lets two of the server's cycles pass: a callback that a cycle was in when
// a port closed has ended once they have.
void LetTwoCyclesPass();

// Another program's MIDI object on the server. Its port is closed, and a
// cycle that may still have been in its callbacks has ended, before the
// object goes.
template <typename Port>
struct OtherMidiObject : Port {
  explicit OtherMidiObject(const char* client) : Port(MidiApi(), client) {}
  ~OtherMidiObject() {
    this->closePort();
    LetTwoCyclesPass();
  }
  OtherMidiObject(const OtherMidiObject&) = delete;
  OtherMidiObject& operator=(const OtherMidiObject&) = delete;
};

// Another program on the server with a MIDI port of each kind: keys that
// send to other programs ("axebench-keys:keys") and a synth that receives
// from them ("axebench-synth:synth").
struct OtherMidiProgram {
  OtherMidiProgram();

  OtherMidiObject<RtMidiOut> keys;
  OtherMidiObject<RtMidiIn> synth;
};
