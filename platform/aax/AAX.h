#pragma once

#include <cstdint>

// The basic types of the AAX interface as this layer declares them: what a
// plug-in module and a host pass each other when the module describes its
// effects and when the host runs an instance.

// 0 for success; refusals are negative. Results of several calls are ORed,
// so any refusal leaves the sum non-zero.
using AAX_Result = std::int32_t;

constexpr AAX_Result kAAX_Success = 0;
constexpr AAX_Result kAAX_ErrorInvalidArgument = -20001;
constexpr AAX_Result kAAX_ErrorUnknownParameter = -20002;
constexpr AAX_Result kAAX_ErrorOutOfMemory = -20003;
// An object that should have been made or handed over is missing.
constexpr AAX_Result kAAX_ErrorNullObject = -20004;
constexpr AAX_Result kAAX_ErrorNotInitialized = -20005;
constexpr AAX_Result kAAX_ErrorUnimplemented = -20008;
// The module still has objects alive, or was not started.
constexpr AAX_Result kAAX_ErrorInUse = -20010;
constexpr AAX_Result kAAX_ErrorNotStarted = -20011;
constexpr AAX_Result kAAX_ErrorNoSuchClass = -20012;

// A four-character code: the first character in the most significant byte.
constexpr std::uint32_t AAX_FourCharCode(const char (&code)[5]) {
  return static_cast<std::uint32_t>(static_cast<unsigned char>(code[0])) << 24 |
         static_cast<std::uint32_t>(static_cast<unsigned char>(code[1])) << 16 |
         static_cast<std::uint32_t>(static_cast<unsigned char>(code[2])) << 8 |
         static_cast<std::uint32_t>(static_cast<unsigned char>(code[3]));
}

// An identifier that is not set.
constexpr std::uint32_t kAAX_NoIdentifier = AAX_FourCharCode("none");

// A stem format: the layout index in the high 16 bits, the channel count in
// the low 16 bits.
using AAX_EStemFormat = std::uint32_t;
// Layout index -100 without channels: no format.
constexpr AAX_EStemFormat kAAX_StemFormatNone = 0xFF9C0000u;

constexpr int AAX_StemChannelCount(AAX_EStemFormat format) {
  return static_cast<int>(format & 0xFFFFu);
}

// A slot of the context record that the host hands the render callback: an
// array of pointers indexed by field, each field filled as the component
// that the instance was made from describes it.
using AAX_CFieldIndex = std::int32_t;

// The kinds of node a component can ask for in a context field.
enum AAX_ENodeType : std::int32_t {
  kAAX_NodeLocalMIDIInput = 0,
  kAAX_NodeLocalMIDIOutput = 1,
  kAAX_NodeGlobalMIDI = 2,
  kAAX_NodeTransport = 3,
};

// Component properties, set in the property map of a component's render
// callback.
using AAX_Property = std::int32_t;
constexpr AAX_Property kAAX_PropManufacturerID = 11;
constexpr AAX_Property kAAX_PropProductID = 12;
constexpr AAX_Property kAAX_PropPlugInID = 13;
constexpr AAX_Property kAAX_PropSecondPlugInID = 14;
constexpr AAX_Property kAAX_PropInputStemFormat = 51;
constexpr AAX_Property kAAX_PropOutputStemFormat = 52;
constexpr AAX_Property kAAX_PropValue56 = 56;
constexpr AAX_Property kAAX_PropFlag60 = 60;
constexpr AAX_Property kAAX_PropFlag151 = 151;

// The procedures an effect hands the host, by identifier.
using AAX_ProcID = std::int32_t;
constexpr AAX_ProcID kAAX_ProcCreateEffectParameters = 0;
constexpr AAX_ProcID kAAX_ProcCreateEffectGUI = 1;

// A procedure as the descriptor stores it; the host casts it back by its
// identifier.
using AAX_ProcPtr = void (*)();

// The render callback of a component: one call per block of one instance,
// with that instance's context record.
using AAX_CRenderProc = void (*)(void* const* context);
