/*
 * Builds the two filter shapes from sample rate, frequency and Q, and runs one sample at a time
 * through a direct-form-I difference equation that keeps the last two inputs and outputs.
 */
#include "tools/phrase/Biquad.h"

#include <cmath>

// Every coefficient is divided by a0 here, so Process can leave a0 out.
Biquad::Biquad(double b0, double b1, double b2, double a0, double a1, double a2)
    : mB0(b0 / a0), mB1(b1 / a0), mB2(b2 / a0), mA1(a1 / a0), mA2(a2 / a0) {}

Biquad Biquad::BandPass(double sampleRate, double frequency, double q) {
  const double w = 2.0 * M_PI * frequency / sampleRate;
  const double alpha = std::sin(w) / (2.0 * q);
  return Biquad(alpha, 0.0, -alpha, 1.0 + alpha, -2.0 * std::cos(w), 1.0 - alpha);
}

Biquad Biquad::LowPass(double sampleRate, double frequency, double q) {
  const double w = 2.0 * M_PI * frequency / sampleRate;
  const double alpha = std::sin(w) / (2.0 * q);
  const double c = std::cos(w);
  return Biquad((1.0 - c) / 2.0, 1.0 - c, (1.0 - c) / 2.0, 1.0 + alpha, -2.0 * c, 1.0 - alpha);
}

double Biquad::Process(double x) {
  const double y = mB0 * x + mB1 * mX1 + mB2 * mX2 - mA1 * mY1 - mA2 * mY2;
  mX2 = mX1;
  mX1 = x;
  mY2 = mY1;
  mY1 = y;
  return y;
}
