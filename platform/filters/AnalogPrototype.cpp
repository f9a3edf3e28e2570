#include "platform/filters/AnalogPrototype.h"

#include <algorithm>
#include <cmath>

#include "platform/filters/FastMath.h"

namespace Dsp {

namespace {

// Angle of the k-th Butterworth pole in the upper left quadrant (or on the
// negative real axis for the middle pole of an odd order).
double ButterworthAngle(int order, int k) { return kPi * (2 * k + order + 1) / (2.0 * order); }

PoleZeroLayout ButterworthWithRadii(int order, double poleRadius, double zeroRadius,
                                    bool zerosAtInfinity) {
  PoleZeroLayout layout;
  for (int k = 0; k < order / 2; ++k) {
    const std::complex<double> direction = std::polar(1.0, ButterworthAngle(order, k));
    if (zerosAtInfinity) {
      layout.AddPairWithZerosAtInfinity(poleRadius * direction);
    } else {
      layout.AddPair(poleRadius * direction, zeroRadius * direction);
    }
  }
  if (order % 2 == 1) {
    if (zerosAtInfinity) {
      layout.AddRealWithZeroAtInfinity(-poleRadius);
    } else {
      layout.AddReal(-poleRadius, -zeroRadius);
    }
  }
  return layout;
}

}  // namespace

int AnalogPrototype::ClampOrder(int order) { return std::clamp(order, kMinOrder, kMaxOrder); }

PoleZeroLayout AnalogPrototype::Butterworth(int order) {
  return ButterworthWithRadii(ClampOrder(order), 1.0, 0.0, true);
}

PoleZeroLayout AnalogPrototype::ButterworthShelf(int order, double gainDb) {
  order = ClampOrder(order);
  const double g = std::pow(10.0, gainDb / (20.0 * 2 * order));
  return ButterworthWithRadii(order, 1.0 / g, g, false);
}

PoleZeroLayout AnalogPrototype::ChebyshevII(int order, double stopBandDb) {
  order = ClampOrder(order);
  // Chebyshev type I poles for ripple epsilon, inverted; the zeros sit where
  // the Chebyshev polynomial of 1/w vanishes.
  const double epsilon = 1.0 / std::sqrt(std::pow(10.0, stopBandDb / 10.0) - 1.0);
  const double mu = std::asinh(1.0 / epsilon) / order;
  PoleZeroLayout layout;
  for (int k = 0; k < order / 2; ++k) {
    const double theta = kPi * (2 * k + 1) / (2.0 * order);
    const std::complex<double> chebyshevPole(-std::sinh(mu) * std::sin(theta),
                                             std::cosh(mu) * std::cos(theta));
    const std::complex<double> zero(0.0, 1.0 / std::cos(theta));
    layout.AddPair(1.0 / chebyshevPole, zero);
  }
  if (order % 2 == 1) {
    layout.AddRealWithZeroAtInfinity(-1.0 / std::sinh(mu));
  }
  return layout;
}

}  // namespace Dsp
