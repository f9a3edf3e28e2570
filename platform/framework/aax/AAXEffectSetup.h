#pragma once

#include <cstdint>

#include "platform/aax/AAX.h"

// What one algorithm component of an effect is made of, as
// RegisterAAXConfiguration turns it into the component's context fields,
// stems and properties. Every field starts at its default.
struct AAXEffectSetup {
  static constexpr int kMaxExtraOutputs = 16;

  bool mGlobalMIDI = false;
  const char* mGlobalMIDINodeName = "GlobalMIDI";
  std::uint32_t mGlobalMIDIMask = 0xffff;
  bool mInputMIDI = false;
  const char* mInputMIDINodeName = "InputMIDI";
  std::uint32_t mInputMIDIMask = 0xffff;
  bool mTransport = false;
  // Kept for the record: the transport node is always named "Transport".
  const char* mTransportNodeName = "Transport";
  std::int32_t mMeterCount = 0;
  const std::uint32_t* mMeterIds = nullptr;
  std::int32_t mExtraOutputCount = 0;
  const char* mExtraOutputNames[kMaxExtraOutputs] = {};
  AAX_EStemFormat mExtraOutputStemFormats[kMaxExtraOutputs] = {1, 1, 1, 1, 1, 1, 1, 1,
                                                                1, 1, 1, 1, 1, 1, 1, 1};
  AAX_EStemFormat mInputStemFormat = 1;
  AAX_EStemFormat mOutputStemFormat = 1;
  // Property 151 = 1 when set; property 60 = this flag.
  bool mFlag151 = false;
  bool mFlag60 = true;
  std::uint32_t mManufacturerID = kAAX_NoIdentifier;
  std::uint32_t mProductID = kAAX_NoIdentifier;
  std::uint32_t mPlugInID = kAAX_NoIdentifier;
  // Property 14 only when set.
  std::uint32_t mSecondPlugInID = kAAX_NoIdentifier;
  std::uint32_t mValue56 = 0;
};
