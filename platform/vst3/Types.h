#pragma once

#include <cstdint>

// The basic types of the VST3 binary interface as g++ lays them out on Linux
// x86_64. Interfaces pass only these across the module boundary, never C++
// enum or bool types, so each keeps the width the host expects.
namespace Steinberg {

using int8 = char;
using uint8 = std::uint8_t;
using int16 = std::int16_t;
using uint16 = std::uint16_t;
using int32 = std::int32_t;
using uint32 = std::uint32_t;
using int64 = std::int64_t;
using uint64 = std::uint64_t;

using tresult = int32;
using TSize = int64;
// One byte, not bool: any non-zero byte reads as true; write 0 or 1.
using TBool = uint8;

using char8 = char;
using char16 = char16_t;
using TChar = char16;
// A C string; for createInstance's class and interface ids it points to 16
// raw identifier bytes instead.
using FIDString = const char8*;
using CString = const char8*;
using UCoord = int32;

// Result codes with the values of non-Windows builds. Success is exactly 0,
// and kResultTrue is the same value as kResultOk: a "no" is kResultFalse.
constexpr tresult kNoInterface = -1;
constexpr tresult kResultOk = 0;
constexpr tresult kResultTrue = kResultOk;
constexpr tresult kResultFalse = 1;
constexpr tresult kInvalidArgument = 2;
constexpr tresult kNotImplemented = 3;
constexpr tresult kInternalError = 4;
constexpr tresult kNotInitialized = 5;
constexpr tresult kOutOfMemory = 6;

namespace Vst {

// Fixed text of 128 UTF-16 units; as a parameter it is a pointer to the
// caller's buffer, which always gets a terminating 0 within the 128 units.
constexpr int kString128Units = 128;
using String128 = char16[kString128Units];

// Plug-in parameter ids lie in 0..0x7FFFFFFF; the upper half is the host's.
using ParamID = uint32;
constexpr ParamID kNoParamId = 0xFFFFFFFF;
using ParamValue = double;

using Sample32 = float;
using Sample64 = double;
using SampleRate = double;
using SpeakerArrangement = uint64;
using Speaker = uint64;

using MediaType = int32;
using BusDirection = int32;
using BusType = int32;
using IoMode = int32;
using UnitID = int32;
using ProgramListID = int32;
using KnobMode = int32;

using TQuarterNotes = double;
using TSamples = int64;
using CtrlNumber = int16;

}  // namespace Vst
}  // namespace Steinberg
