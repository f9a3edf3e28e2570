#pragma once

#include <string>

// Identifier helpers of the host's own: the host uses only the declaration
// headers of the binary interface, none of their code.
namespace vst3host {

// All 16 bytes equal; a null pointer equals nothing.
bool UidEquals(const char* a, const char* b);
// 32 upper-case hex digits of the 16 bytes in memory order.
std::string UidHex(const char* uid);

}  // namespace vst3host
