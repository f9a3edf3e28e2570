/*
 * Declares the per-block transport record and its chord and frame-rate parts. The host fills it
 * and passes it with one process call. A reader first tests the bit in state that belongs to a
 * field and reads the field only when that bit is set. Its 8-byte fields force padding, and the
 * static_asserts check the exact layout of 112 bytes.
 */
#pragma once

#include <cstddef>

#include "platform/vst3/Types.h"

namespace Steinberg {
namespace Vst {

// 4 bytes: two single bytes, then an int16 at offset 2.
struct Chord {
  uint8 keyNote;
  uint8 rootNote;
  int16 chordMask;
};

// 8 bytes, 4-byte aligned.
struct FrameRate {
  uint32 framesPerSecond;
  uint32 flags;
};

// Transport and tempo of a block. Only fields whose bit is set in state mean
// anything; the record is valid for one process call.
struct ProcessContext {
  // state bits
  static constexpr uint32 kPlaying = 1 << 1;
  static constexpr uint32 kCycleActive = 1 << 2;
  static constexpr uint32 kRecording = 1 << 3;
  // From bit 8 up, each bit marks one group of fields as filled: for example tempo means something
  // only when state & kTempoValid is non-zero.
  static constexpr uint32 kSystemTimeValid = 1 << 8;
  static constexpr uint32 kProjectTimeMusicValid = 1 << 9;
  static constexpr uint32 kTempoValid = 1 << 10;
  static constexpr uint32 kBarPositionValid = 1 << 11;
  static constexpr uint32 kCycleValid = 1 << 12;
  static constexpr uint32 kTimeSigValid = 1 << 13;
  static constexpr uint32 kSmpteValid = 1 << 14;
  static constexpr uint32 kClockValid = 1 << 15;
  static constexpr uint32 kContTimeValid = 1 << 17;
  static constexpr uint32 kChordValid = 1 << 18;

  // Four bytes of padding follow, because sampleRate needs 8-byte alignment and so starts at
  // offset 8.
  uint32 state;
  double sampleRate;
  TSamples projectTimeSamples;
  int64 systemTime;
  TSamples continousTimeSamples;
  TQuarterNotes projectTimeMusic;
  TQuarterNotes barPositionMusic;
  TQuarterNotes cycleStartMusic;
  TQuarterNotes cycleEndMusic;
  double tempo;
  int32 timeSigNumerator;
  int32 timeSigDenominator;
  // Starts at 88, after the two int32 fields at 80 and 84.
  Chord chord;
  int32 smpteOffsetSubframes;
  // Needs only 4-byte alignment, so it follows smpteOffsetSubframes (at 92) directly at 96.
  FrameRate frameRate;
  // Ends at 108, and 4 bytes of tail padding round the size up to 112 for 8-byte alignment.
  int32 samplesToNextClock;
};

static_assert(sizeof(Chord) == 4 && sizeof(FrameRate) == 8);
static_assert(sizeof(ProcessContext) == 112 && alignof(ProcessContext) == 8);
static_assert(offsetof(ProcessContext, sampleRate) == 8 &&
              offsetof(ProcessContext, projectTimeSamples) == 16 &&
              offsetof(ProcessContext, systemTime) == 24 &&
              offsetof(ProcessContext, continousTimeSamples) == 32 &&
              offsetof(ProcessContext, projectTimeMusic) == 40 &&
              offsetof(ProcessContext, barPositionMusic) == 48 &&
              offsetof(ProcessContext, cycleStartMusic) == 56 &&
              offsetof(ProcessContext, cycleEndMusic) == 64 &&
              offsetof(ProcessContext, tempo) == 72 &&
              offsetof(ProcessContext, timeSigNumerator) == 80 &&
              offsetof(ProcessContext, timeSigDenominator) == 84 &&
              offsetof(ProcessContext, chord) == 88 &&
              offsetof(ProcessContext, smpteOffsetSubframes) == 92 &&
              offsetof(ProcessContext, frameRate) == 96 &&
              offsetof(ProcessContext, samplesToNextClock) == 104);

}  // namespace Vst
}  // namespace Steinberg
