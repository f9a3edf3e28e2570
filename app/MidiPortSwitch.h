#pragma once

#include <rtmidi/RtMidi.h>

#include <cstdint>
#include <cstdio>
#include <string>

#include "app/MidiPortList.h"
#include "app/StandalonePlatform.h"

// Opens what the port number names (see MidiPortList.h): nothing for 0, the
// program's own virtual port under its published name, or a library port
// under portName.
template <typename Port>
void OpenMidiPortNumber(Port& port, int32_t number, const char* portName,
                        const VirtualMidiPort& own) {
  const int32_t first = FirstLibraryPortNumber(own.listName);
  if (number >= first) {
    port.openPort(static_cast<unsigned>(number - first), portName);
  } else if (number == 1) {
    port.openVirtualPort(own.publishedName);
  }
}

// Closes the port and opens the one the number names. A port that fails to
// close or open is reported on standard error with the name the user chose,
// and left closed; the library's text goes to *failure.
template <typename Port>
void SwitchMidiPort(Port& port, int32_t number, const char* portName, const char* direction,
                    const char* name, std::string* failure, const VirtualMidiPort& own = {}) {
  if (failure) failure->clear();
  try {
    port.closePort();
    OpenMidiPortNumber(port, number, portName, own);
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
