#pragma once

#include <string>

#include "platform/framework/ByteChunk.h"

// One preset slot: a name and the state chunk of its values.
struct IPreset {
  bool mInitialized = false;
  std::string mName = "empty";
  ByteChunk mChunk;
};
