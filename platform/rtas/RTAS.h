#pragma once

#include <cstdint>

// The basic types of the RTAS plug-in library as this layer declares them.

using ComponentResult = std::int32_t;

constexpr ComponentResult kRTASSuccess = 0;
// The library's one failure code: no group, no process, no view.
constexpr ComponentResult kRTASFailure = 58533;

// A four-character code: the first character in the most significant byte.
using OSType = std::uint32_t;

constexpr OSType RTASFourCharCode(const char (&code)[5]) {
  return static_cast<OSType>(static_cast<unsigned char>(code[0])) << 24 |
         static_cast<OSType>(static_cast<unsigned char>(code[1])) << 16 |
         static_cast<OSType>(static_cast<unsigned char>(code[2])) << 8 |
         static_cast<OSType>(static_cast<unsigned char>(code[3]));
}

// A stem format: 0 mono, 1 stereo, and so on up to 12 for eight channels;
// -1 for none.
using RTASStemFormat = std::int32_t;
constexpr RTASStemFormat kRTASStemFormatNone = -1;

// The channel count of a stem format; 0 for none or an unknown format. The
// formats 4, 7, 9, 10 and 11 name layouts of the same counts that no
// plug-in of ours is given.
constexpr int RTASStemFormatChannels(RTASStemFormat format) {
  constexpr RTASStemFormat kFormats[] = {0, 1, 2, 3, 5, 6, 8, 12};
  for (int i = 0; i < static_cast<int>(sizeof kFormats / sizeof kFormats[0]); ++i) {
    if (kFormats[i] == format) return i + 1;
  }
  return 0;
}

class CEffectProcess;
class CCustomView;

// What the library calls to make a process for an effect type, with the
// context the type was given.
using ProcessCreator = CEffectProcess* (*)(void* context);
// What the library calls to make a custom view of a registered name.
using CustomViewCreator = CCustomView* (*)();
