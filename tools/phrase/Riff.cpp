#include "tools/phrase/Riff.h"

namespace {

constexpr int kOpenStrings[Riff::kStrings] = {40, 45, 50, 55, 59, 64};  // E2 A2 D3 G3 B3 E4

constexpr bool kChord = true;
constexpr bool kNote = false;
constexpr bool kMuted = true;
constexpr bool kOpen = false;

}  // namespace

const std::vector<RiffEvent>& Riff::Events() {
  // beat, beats, string, fret, chord or single note, palm-muted or ringing
  static const std::vector<RiffEvent> events = {
      // Bar 1: E5, chugs, G5, chug, A5.
      {0.0, 1.0, 0, 0, kChord, kOpen},
      {1.0, 0.5, 0, 0, kNote, kMuted},
      {1.5, 0.5, 0, 0, kNote, kMuted},
      {2.0, 0.5, 0, 3, kChord, kOpen},
      {2.5, 0.5, 0, 0, kNote, kMuted},
      {3.0, 1.0, 0, 5, kChord, kOpen},
      // Bar 2: a single-note run up the A string and back.
      {4.0, 0.5, 0, 0, kNote, kMuted},
      {4.5, 0.5, 0, 3, kNote, kOpen},
      {5.0, 0.5, 1, 0, kNote, kOpen},
      {5.5, 0.5, 1, 1, kNote, kOpen},
      {6.0, 0.5, 1, 2, kNote, kOpen},
      {6.5, 0.5, 1, 0, kNote, kOpen},
      {7.0, 0.5, 0, 3, kNote, kOpen},
      {7.5, 0.5, 0, 2, kNote, kOpen},
      // Bar 3: muted E5s, C5, D5, and E5 left ringing.
      {8.0, 0.5, 0, 0, kChord, kMuted},
      {8.5, 0.5, 0, 0, kChord, kMuted},
      {9.0, 0.5, 1, 3, kChord, kOpen},
      {9.5, 0.5, 1, 5, kChord, kOpen},
      {10.0, 2.0, 0, 0, kChord, kOpen},
  };
  return events;
}

int Riff::OpenStringNote(int string) { return kOpenStrings[string]; }
