#pragma once

#include <cstdint>
#include <vector>

// Renders the riff as a mono guitar signal: one plucked string per guitar
// string, chords strummed downward, through the body filter, scaled to the
// wanted peak. The same settings always give the same samples.
class PhraseSynth {
 public:
  struct Settings {
    double sampleRate = 44100.0;
    double tempoBpm = 120.0;
    double peakDb = -6.0;
    std::uint64_t seed = 0x6A09E667F3BCC908ull;
  };

  // Three bars: 6 seconds at 120 beats per minute.
  static std::vector<double> Render(const Settings& settings);
};
