/*
 * Compares, copies and prints 16-byte identifiers. Each function reads exactly sizeof(TUID) bytes,
 * so every pointer passed must reach 16 bytes.
 */
#include "platform/vst3/Uid.h"

#include <cstring>

namespace Steinberg {

bool SameUid(const char* a, const char* b) {
  return a && b && std::memcmp(a, b, sizeof(TUID)) == 0;
}

// Has no null check, unlike SameUid.
void CopyUid(const char* source, TUID dest) { std::memcpy(dest, source, sizeof(TUID)); }

std::string UidToString(const char* uid) {
  static const char kHex[] = "0123456789ABCDEF";
  std::string text;
  // Two digits per byte, 32 in all; a byte 0x3A gives "3A".
  for (size_t i = 0; i < sizeof(TUID); ++i) {
    const auto byte = static_cast<unsigned char>(uid[i]);
    text += kHex[byte >> 4];
    text += kHex[byte & 0x0F];
  }
  return text;
}

}  // namespace Steinberg
