#pragma once

#include <rtmidi/RtMidi.h>

#include <cstdint>
#include <cstdio>
#include <string>

// Closes the port and opens port number - 1 under portName (none for 0). A
// port that fails to close or open is reported on standard error with the
// name the user chose, and left closed; the library's text goes to *failure.
template <typename Port>
void SwitchMidiPort(Port& port, int32_t number, const char* portName, const char* direction,
                    const char* name, std::string* failure) {
  if (failure) failure->clear();
  try {
    port.closePort();
    if (number > 0) port.openPort(static_cast<unsigned>(number - 1), portName);
  } catch (const RtMidiError& error) {
    std::fprintf(stderr, "MIDI %s \"%s\": %s\n", direction, name, error.what());
    if (failure) *failure = error.getMessage();
    try {
      port.closePort();
    } catch (const RtMidiError&) {
      // Already reported; the port is as closed as it gets.
    }
  }
}
