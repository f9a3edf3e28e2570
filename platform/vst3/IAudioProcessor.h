/*
 * Declares the audio-processing interface, the setup and per-block records it exchanges with the
 * host, the speaker bits and arrangements that describe bus layouts, and an interface that tells
 * the host which timing fields a plug-in needs. The host reads and writes these records as raw
 * memory, so the static asserts at the end pin each record's size, alignment and field offsets.
 */
#pragma once

#include <cstddef>

#include "platform/vst3/FUnknown.h"

namespace Steinberg {
namespace Vst {

class IEventList;
class IParameterChanges;
struct ProcessContext;

// symbolicSampleSize
constexpr int32 kSample32 = 0;
// With kSample64, channelBuffers64 is the valid member of each bus's union for that block.
constexpr int32 kSample64 = 1;
// processMode
constexpr int32 kRealtime = 0;
constexpr int32 kPrefetch = 1;
constexpr int32 kOffline = 2;
// getTailSamples
constexpr uint32 kNoTail = 0;
// The largest uint32, set apart from any finite tail length in samples.
constexpr uint32 kInfiniteTail = 0xFFFFFFFF;

namespace SpeakerArr {
constexpr Speaker kSpeakerL = 1 << 0;
constexpr Speaker kSpeakerR = 1 << 1;
constexpr Speaker kSpeakerC = 1 << 2;
constexpr Speaker kSpeakerM = 1 << 19;

constexpr SpeakerArrangement kEmpty = 0;
// Mono uses its own bit rather than the centre bit, so kMono and a lone kSpeakerC are different
// arrangements of one channel each.
constexpr SpeakerArrangement kMono = kSpeakerM;
constexpr SpeakerArrangement kStereo = kSpeakerL | kSpeakerR;

// Channels of an arrangement: one per speaker bit.
constexpr int32 ChannelCount(SpeakerArrangement arrangement) {
  int32 count = 0;
  // Each pass clears the lowest set bit. For kStereo, 0b11 becomes 0b10 and then 0, which gives 2;
  // kEmpty gives 0.
  for (; arrangement; arrangement &= arrangement - 1) ++count;
  return count;
}
}  // namespace SpeakerArr

struct ProcessSetup {
  int32 processMode;
  int32 symbolicSampleSize;
  int32 maxSamplesPerBlock;
  // The asserts place this at offset 16, so four bytes of padding follow maxSamplesPerBlock.
  SampleRate sampleRate;
};

// One bus's channels; which pointer member is valid follows the block's
// symbolicSampleSize. Bit n of silenceFlags: channel n is all zeros.
struct AudioBusBuffers {
  int32 numChannels;
  // Asserted at offset 8, after four bytes of padding behind numChannels.
  uint64 silenceFlags;
  union {
    Sample32** channelBuffers32;
    Sample64** channelBuffers64;
  };
};

// One block. numSamples may be 0 with no buses at all (a parameter flush);
// every pointer may be null; input and output channels may share memory.
struct ProcessData {
  int32 processMode;
  int32 symbolicSampleSize;
  int32 numSamples;
  int32 numInputs;
  int32 numOutputs;
  // At offset 24, after four bytes of padding. The asserted offsets space the pointers 8 bytes
  // apart, which ties the layout to 64-bit pointers.
  AudioBusBuffers* inputs;
  AudioBusBuffers* outputs;
  IParameterChanges* inputParameterChanges;
  IParameterChanges* outputParameterChanges;
  IEventList* inputEvents;
  IEventList* outputEvents;
  ProcessContext* processContext;
};

class IAudioProcessor : public FUnknown {
 public:
  virtual tresult setBusArrangements(SpeakerArrangement* inputs, int32 numIns,
                                     SpeakerArrangement* outputs, int32 numOuts) = 0;
  virtual tresult getBusArrangement(BusDirection dir, int32 index, SpeakerArrangement& arr) = 0;
  virtual tresult canProcessSampleSize(int32 symbolicSampleSize) = 0;
  virtual uint32 getLatencySamples() = 0;
  virtual tresult setupProcessing(ProcessSetup& setup) = 0;
  virtual tresult setProcessing(TBool state) = 0;
  virtual tresult process(ProcessData& data) = 0;
  virtual uint32 getTailSamples() = 0;

  static constexpr Uid iid{0x42043F99, 0xB7DA453C, 0xA569E79D, 0x9AAEC33D};
};

// Which ProcessContext fields the plug-in needs; asked once before
// activation.
class IProcessContextRequirements : public FUnknown {
 public:
  static constexpr uint32 kNeedSystemTime = 1 << 0;
  static constexpr uint32 kNeedContinousTimeSamples = 1 << 1;
  static constexpr uint32 kNeedProjectTimeMusic = 1 << 2;
  static constexpr uint32 kNeedBarPositionMusic = 1 << 3;
  static constexpr uint32 kNeedCycleMusic = 1 << 4;
  static constexpr uint32 kNeedSamplesToNextClock = 1 << 5;
  static constexpr uint32 kNeedTempo = 1 << 6;
  static constexpr uint32 kNeedTimeSignature = 1 << 7;
  static constexpr uint32 kNeedChord = 1 << 8;
  static constexpr uint32 kNeedFrameRate = 1 << 9;
  static constexpr uint32 kNeedTransportState = 1 << 10;

  // Answers an OR of the kNeed bits; for example, kNeedTempo | kNeedTransportState is 0x440.
  virtual uint32 getProcessContextRequirements() = 0;

  static constexpr Uid iid{0x2A654303, 0xEF764E3D, 0x95B5FE83, 0x730EF6D0};
};

// Stops the build if the compiler lays out any record differently from the offsets asserted here.
static_assert(sizeof(ProcessSetup) == 24 && alignof(ProcessSetup) == 8);
static_assert(offsetof(ProcessSetup, symbolicSampleSize) == 4 &&
              offsetof(ProcessSetup, maxSamplesPerBlock) == 8 &&
              offsetof(ProcessSetup, sampleRate) == 16);
static_assert(sizeof(AudioBusBuffers) == 24 && alignof(AudioBusBuffers) == 8);
static_assert(offsetof(AudioBusBuffers, silenceFlags) == 8 &&
              offsetof(AudioBusBuffers, channelBuffers32) == 16 &&
              offsetof(AudioBusBuffers, channelBuffers64) == 16);
static_assert(sizeof(ProcessData) == 80 && alignof(ProcessData) == 8);
static_assert(offsetof(ProcessData, symbolicSampleSize) == 4 &&
              offsetof(ProcessData, numSamples) == 8 && offsetof(ProcessData, numInputs) == 12 &&
              offsetof(ProcessData, numOutputs) == 16 && offsetof(ProcessData, inputs) == 24 &&
              offsetof(ProcessData, outputs) == 32 &&
              offsetof(ProcessData, inputParameterChanges) == 40 &&
              offsetof(ProcessData, outputParameterChanges) == 48 &&
              offsetof(ProcessData, inputEvents) == 56 && offsetof(ProcessData, outputEvents) == 64 &&
              offsetof(ProcessData, processContext) == 72);

}  // namespace Vst
}  // namespace Steinberg
