#pragma once

#include <vector>

// The guitar part the phrase plays: three bars of 4/4 in E, power chords
// and single notes, some palm-muted. Strings count from the low E (0) in
// standard tuning; a power chord is the root on its string with the fifth
// and the octave on the next two strings, two frets up.
struct RiffEvent {
  double beat;
  double beats;
  int string;
  int fret;
  bool powerChord;
  bool palmMuted;
};

class Riff {
 public:
  static constexpr int kStrings = 6;
  static constexpr int kBeats = 12;

  static const std::vector<RiffEvent>& Events();
  // MIDI note of an open string.
  static int OpenStringNote(int string);
};
