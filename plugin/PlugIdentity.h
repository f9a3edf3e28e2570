#pragma once

#include <cstdint>

// Who the plug-in is, the same in every format and in the standalone program.

// A four-character code as one 32-bit number, first character in the most
// significant byte: how hosts and program files compare plug-in identities.
constexpr int FourCharCode(const char (&code)[5]) {
  return static_cast<int>(static_cast<std::uint32_t>(static_cast<unsigned char>(code[0])) << 24 |
                          static_cast<std::uint32_t>(static_cast<unsigned char>(code[1])) << 16 |
                          static_cast<std::uint32_t>(static_cast<unsigned char>(code[2])) << 8 |
                          static_cast<std::uint32_t>(static_cast<unsigned char>(code[3])));
}

constexpr const char* ProductName = "BrivoxAxebench";
constexpr const char* MakerName = "Brivox";
constexpr int ManufacturerCode = FourCharCode("BrVx");
constexpr int PlugInCode = FourCharCode("AxBn");
// 1.2.0: major in bits 16 and up, minor in bits 8 to 15, patch in bits 0 to 7.
constexpr int ProductVersion = 0x10200;
// Mono in and out, or stereo in and out; the plug-in sums stereo to mono.
constexpr const char* ChannelIOConfigs = "1-1 2-2";
