#pragma once

// Added to the input of every recursive filter of the amplifier (and kept in
// its input history) so that the filters never decay into denormal numbers.
inline constexpr double kAntiDenormal = 1e-23;

// First-order section shared by the tube stages, the product's own input
// filter and the presence control: y = b0 * x + b1 * x1 + a1 * y1.
// Setting up never clears the state, so a corner can move while audio runs.
struct OnePoleFilter {
  double b0 = 0.0;
  double b1 = 0.0;
  double a1 = 0.0;
  double x1 = 0.0;  // last input
  double y1 = 0.0;  // last output

  void SetupLowPass(double cutoffHz, double sampleRate);
  void SetupHighPass(double cutoffHz, double sampleRate);

  // A high-pass as long silence leaves it: its input has been the
  // anti-denormal offset alone, a steady input it has stopped passing.
  void RestHighPassOnSilence() {
    x1 = kAntiDenormal;
    y1 = 0.0;
  }

  double ProcessSample(double x) {
    const double y = b0 * x + b1 * x1 + a1 * y1;
    x1 = x;
    y1 = y;
    return y;
  }
};
