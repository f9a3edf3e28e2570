#pragma once

// A second-order section in direct form I, designed by the cookbook
// formulas for a band-pass (0 dB at the centre) or a resonant low-pass.
class Biquad {
 public:
  static Biquad BandPass(double sampleRate, double frequency, double q);
  static Biquad LowPass(double sampleRate, double frequency, double q);

  double Process(double x);

 private:
  Biquad(double b0, double b1, double b2, double a0, double a1, double a2);

  double mB0, mB1, mB2, mA1, mA2;
  double mX1 = 0.0, mX2 = 0.0, mY1 = 0.0, mY2 = 0.0;
};
