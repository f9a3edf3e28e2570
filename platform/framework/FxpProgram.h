#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// One program in the regular fxProgram file layout: a big-endian header, a
// 28-byte name and one 32-bit float (a normalised value) per parameter.
class FxpProgram {
 public:
  static constexpr int kNameSize = 28;
  static constexpr int kHeaderSize = 28 + kNameSize;

  static size_t FileSize(int nParams) { return kHeaderSize + 4 * static_cast<size_t>(nParams); }

  // The file's bytes. A longer name is cut so the field keeps a terminating
  // zero: 27 characters at most.
  std::vector<unsigned char> ToBytes() const;

  // Accepts bytes only when they are a regular program (not an opaque chunk)
  // of the given plug-in with exactly nParams values, all of them present.
  // The byte size and the plug-in version fields are not checked. A name that
  // fills its field without a terminating zero is cut at the field's end.
  static bool FromBytes(const unsigned char* pBytes, size_t size, int32_t pluginID, int nParams,
                        FxpProgram* pProgram);

  int32_t mPluginID = 0;
  int32_t mPluginVersion = 0;
  std::string mName;
  std::vector<float> mValues;
};
