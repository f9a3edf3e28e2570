#pragma once

#include <string>
#include <vector>

// One channel configuration the plug-in accepts: inputs and outputs.
struct ChannelIO {
  int mIn = 0;
  int mOut = 0;
};

// Reads space-separated "in-out" pairs such as "1-1 2-2" into pConfigs, in
// order. A malformed pair is skipped; the result tells whether the text held
// at least one pair and nothing else.
bool ParseChannelIOConfigs(const char* text, std::vector<ChannelIO>* pConfigs);
