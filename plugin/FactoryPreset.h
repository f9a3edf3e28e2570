#pragma once

// A factory preset kept as the base64 text of its state chunk: the 23
// parameter values as little-endian doubles, in EParams order.
struct FactoryPreset {
  const char* name;
  const char* blob;
};

// The presets after "Default", in slot order (slots 1 to 12).
constexpr int kNumBlobPresets = 12;
extern const FactoryPreset kFactoryPresets[kNumBlobPresets];

// The chunk size handed to the framework with every blob. It is 70 bytes more
// than the 184 of a state, so each blob preset's chunk ends in zero bytes that
// a restore never reads; harmless, and the factory set's blobs are made so.
constexpr int kBlobChunkSize = 254;
