#pragma once

namespace Dsp {

// One second-order section in direct form II:
//   w[n] = x[n] + c1 * w[n-1] + c2 * w[n-2]
//   y[n] = b0 * w[n] + b1 * w[n-1] + b2 * w[n-2]
// The feedback coefficients carry their sign (c1 = -a1/a0, c2 = -a2/a0) and
// everything is divided by a0. Designs write the five coefficients only; the
// state w1, w2 survives every redesign so a filter can be retuned mid-stream.
struct BiquadSection {
  double b0 = 1.0;
  double b1 = 0.0;
  double b2 = 0.0;
  double c1 = 0.0;
  double c2 = 0.0;
  double w1 = 0.0;
  double w2 = 0.0;

  void SetCoefficients(double a0, double a1, double a2, double nb0, double nb1, double nb2) {
    const double scale = 1.0 / a0;
    c1 = -a1 * scale;
    c2 = -a2 * scale;
    b0 = nb0 * scale;
    b1 = nb1 * scale;
    b2 = nb2 * scale;
  }
};

}  // namespace Dsp
