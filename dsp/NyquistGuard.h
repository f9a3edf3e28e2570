#pragma once

#include <algorithm>

// Normalised corner and centre frequencies (Hz / working rate) for the
// cabinet and microphone filters, kept below Nyquist. At low working rates
// (8 to 32 kHz) several corners would otherwise land at or above it and the
// biquad designs would turn unstable. The limit lies above every corner
// reached at 44.1 kHz and up (the highest is the microphone's on-axis
// low-pass, 20000 / 44100 = 0.4535), so those rates sound exactly as designed.
class NyquistGuard {
 public:
  static constexpr double kMaxNormalisedFrequency = 0.47;

  static double Limit(double normalisedFrequency) {
    return std::min(normalisedFrequency, kMaxNormalisedFrequency);
  }

  static double Normalised(double hz, int rate) { return Limit(hz / rate); }

  // The quotient formed in single precision, as the stages' single-precision
  // model tables were tuned with.
  static double NormalisedSingle(float hz, int rate) {
    return Limit(static_cast<double>(hz / static_cast<float>(rate)));
  }
};
