#pragma once

#include "platform/aax/AAX.h"

// What the host puts in a context field that a component asked a node for.

// A MIDI node: the block's messages, three bytes each.
struct AAX_MIDINode {
  std::int32_t count = 0;
  const std::uint8_t (*messages)[3] = nullptr;
};

// The transport node.
class AAX_ITransport {
 public:
  virtual AAX_Result GetTempo(double* beatsPerMinute) = 0;
  virtual AAX_Result IsPlaying(bool* playing) = 0;

 protected:
  virtual ~AAX_ITransport() = default;
};
