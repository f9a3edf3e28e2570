#include "MacJackKit.h"

#include <cstdlib>

#include "app/MidiPorts.h"
#include "app/ShutDownStandalone.h"

JackServer& MacJackTest::Server() {
  static JackServer server;
  return server;
}

void MacJackTest::SetUp() {
  MacProgramTest::SetUp();
  ASSERT_TRUE(Server().Ready()) << "jackd (Debian's jackd2) did not start";
  setenv("JACK_DEFAULT_SERVER", Server().Name().c_str(), 1);
}

void MacJackTest::TearDown() {
  ShutDownStandalone();
  MacProgramTest::TearDown();
}

OtherMidiProgram::OtherMidiProgram()
    : keys(MidiApi(), "axebench-keys"), synth(MidiApi(), "axebench-synth") {
  keys.openVirtualPort("keys");
  synth.openVirtualPort("synth");
}
