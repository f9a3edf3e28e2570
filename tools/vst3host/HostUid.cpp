/*
 * Compares and prints the 16-byte identifiers of the binary interface, reading exactly 16 bytes
 * from each pointer.
 */
#include "tools/vst3host/HostUid.h"

#include <cstring>

namespace vst3host {

bool UidEquals(const char* a, const char* b) { return a && b && std::memcmp(a, b, 16) == 0; }

std::string UidHex(const char* uid) {
  static const char kDigits[] = "0123456789ABCDEF";
  std::string text;
  for (int i = 0; i < 16; ++i) {
    const auto byte = static_cast<unsigned char>(uid[i]);
    // The high nibble comes first, so the byte 0x3A prints as "3A".
    text += kDigits[byte >> 4];
    text += kDigits[byte & 0x0F];
  }
  return text;
}

}  // namespace vst3host
