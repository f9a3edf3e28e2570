/*
 * Shares one JACK server among all MacJackTest cases; it is made on first use through a
 * function-local static. After the base SetUp, each test's program is pointed at that server
 * through JACK_DEFAULT_SERVER. TearDown shuts the program down only when the server is ready.
 */
#include "MacJackKit.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "JackCycles.h"
#include "app/MidiPorts.h"
#include "app/ShutDownStandalone.h"

JackServer& MacJackTest::Server() {
  static JackServer server;
  return server;
}

// Without a server every test fails, the first with the reason.
void MacJackTest::SetUp() {
  ASSERT_TRUE(Server().Ready()) << Server().FailureOnce();
  MacProgramTest::SetUp();
  setenv("JACK_DEFAULT_SERVER", Server().Name().c_str(), 1);
}

void MacJackTest::TearDown() {
  if (!Server().Ready()) return;
  ShutDownStandalone();
  MacProgramTest::TearDown();
}

void LetTwoCyclesPass() {
  JackCycles cycles;
  EXPECT_TRUE(cycles.Opened() && cycles.WaitForCycles(2)) << "the server stopped running";
}

OtherMidiProgram::OtherMidiProgram() : keys("axebench-keys"), synth("axebench-synth") {
  keys.openVirtualPort("keys");
  synth.openVirtualPort("synth");
}
