#pragma once

#include <vector>

class NoiseGenerator;

// One guitar string as a Karplus-Strong loop: a delay line one period long
// whose output is averaged with the sample before it (the string's
// frequency-dependent loss) and scaled toward silence, with a first-order
// allpass for the fraction of a sample that the delay line cannot hold, so
// that the pitch is exact. A pluck fills the loop with a noise burst shaped
// by how hard and where the string is picked.
class PluckedString {
 public:
  // The lowest pitch the loop can hold.
  static constexpr double kLowestFrequency = 20.0;

  explicit PluckedString(double sampleRate);

  // velocity 0..1: louder and brighter when harder. pickPosition: where
  // the pick strikes, as a fraction of the string from the bridge; the
  // harmonics with a node there are missing. decaySeconds: time to fall by
  // 60 dB.
  void Pluck(double frequency, double velocity, double pickPosition, double decaySeconds,
             NoiseGenerator& noise);
  // From now on the string dies away in decaySeconds (a fretting hand
  // lifting off, or a palm on the strings).
  void Damp(double decaySeconds);
  double Next();

 private:
  double LoopGain(double decaySeconds) const;
  // The loop's contents, oldest first.
  std::vector<double> Ringing() const;
  std::vector<double> Excitation(double velocity, double pickPosition, NoiseGenerator& noise) const;

  double mSampleRate;
  double mFrequency = 110.0;
  std::vector<double> mLine;
  int mLength = 1;
  int mPosition = 0;
  double mGain = 0.0;
  double mPrevious = 0.0;
  // Allpass coefficient and state.
  double mAllpass = 0.0;
  double mAllpassIn = 0.0;
  double mAllpassOut = 0.0;
};
