#pragma once

#include "platform/aax/AAX.h"

// The fields of the context record that every component of the framework
// describes; the render callback reads the block from them. Fields 2 and 4
// are not used.
enum AAXContextField : AAX_CFieldIndex {
  kAAXFieldAudioIn = 0,
  kAAXFieldAudioOut = 1,
  kAAXFieldBufferLength = 3,
  // A MIDI or transport node when the set-up wants one, else 4 bytes of
  // private data.
  kAAXFieldInputMIDI = 5,
  kAAXFieldGlobalMIDI = 6,
  kAAXFieldTransport = 7,
  // 8 bytes of private data: the address of the instance's plug-in.
  kAAXFieldPlug = 8,
  // The meters when the set-up has some, else 4 bytes of private data.
  kAAXFieldMeters = 9,
};

constexpr std::int32_t kAAXUnusedFieldBytes = 4;
constexpr std::int32_t kAAXPlugFieldBytes = 8;
