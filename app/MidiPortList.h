#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "app/StandaloneSettings.h"

// The port look-ups over anything that counts and names ports as the MIDI
// objects do, so that the numbering lives in one place. A port number is a
// place in the program's port list: 0 is "off", 1 the program's own virtual
// port where the system has one (virtualName), and the library's ports
// follow in port order.

// The number of the library's port 0.
inline int32_t FirstLibraryPortNumber(const char* virtualName) { return virtualName ? 2 : 1; }

// 0 for "off", 1 for virtualName, the number of the first library port
// named name (as a settings field keeps it), else -1. The count is asked
// anew at every step: ports may come and go meanwhile.
template <typename Ports>
int32_t FindMidiPortNumber(Ports& ports, const char* name, const char* virtualName = nullptr) {
  if (std::strcmp(name, "off") == 0) return 0;
  if (virtualName && std::strcmp(name, virtualName) == 0) return 1;
  const int32_t first = FirstLibraryPortNumber(virtualName);
  for (unsigned p = 0; p < ports.getPortCount(); ++p) {
    if (NameInField(ports.getPortName(p), name)) return static_cast<int32_t>(p) + first;
  }
  return -1;
}

// "off", virtualName when there is one, then every port's name.
template <typename Ports>
void AppendMidiPortNames(Ports& ports, std::vector<std::string>* list,
                         const char* virtualName = nullptr) {
  list->push_back("off");
  if (virtualName) list->push_back(virtualName);
  const unsigned count = ports.getPortCount();
  for (unsigned p = 0; p < count; ++p) list->push_back(ports.getPortName(p));
}
