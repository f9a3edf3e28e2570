#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "app/StandaloneSettings.h"

// The port look-ups over anything that counts and names ports as the MIDI
// objects do, so that the numbering lives in one place.

// 0 for "off", p + 1 for the first port p named name (as a settings field
// keeps it), else -1. The count is
// asked anew at every step: ports may come and go meanwhile.
template <typename Ports>
int32_t FindMidiPortNumber(Ports& ports, const char* name) {
  if (std::strcmp(name, "off") == 0) return 0;
  for (unsigned p = 0; p < ports.getPortCount(); ++p) {
    if (NameInField(ports.getPortName(p), name)) return static_cast<int32_t>(p) + 1;
  }
  return -1;
}

// "off", then every port's name.
template <typename Ports>
void AppendMidiPortNames(Ports& ports, std::vector<std::string>* list) {
  list->push_back("off");
  const unsigned count = ports.getPortCount();
  for (unsigned p = 0; p < count; ++p) list->push_back(ports.getPortName(p));
}
