#pragma once

#include <string>

#include "platform/vst3/Types.h"

namespace Steinberg {

// A 16-byte interface or class identifier. As a parameter it is a pointer to
// the 16 bytes.
using TUID = char[16];

// An identifier declared as four 32-bit words, laid out as non-Windows hosts
// expect: each word most significant byte first, the words in order. (A byte
// table written for Windows differs in bytes 0 to 7.)
struct Uid {
  constexpr Uid(uint32 l1, uint32 l2, uint32 l3, uint32 l4)
      : data{Byte(l1, 24), Byte(l1, 16), Byte(l1, 8), Byte(l1, 0),
             Byte(l2, 24), Byte(l2, 16), Byte(l2, 8), Byte(l2, 0),
             Byte(l3, 24), Byte(l3, 16), Byte(l3, 8), Byte(l3, 0),
             Byte(l4, 24), Byte(l4, 16), Byte(l4, 8), Byte(l4, 0)} {}

  // Passes where the interface takes a TUID.
  constexpr operator const char*() const { return data; }

  char data[16];

 private:
  static constexpr char Byte(uint32 word, int shift) {
    return static_cast<char>((word >> shift) & 0xFF);
  }
};

// All 16 bytes equal; a null pointer equals nothing.
bool SameUid(const char* a, const char* b);
void CopyUid(const char* source, TUID dest);
// The 32 upper-case hex digits of the bytes in memory order, as hosts print
// class ids.
std::string UidToString(const char* uid);

}  // namespace Steinberg
