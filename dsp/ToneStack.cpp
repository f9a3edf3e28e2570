/*
 * Builds the tone stack's digital filter in two passes. SetComponents turns one circuit's
 * resistors and capacitors into the 30 knob-independent terms of the third-order transfer function
 * (b1 s + b2 s^2 + b3 s^3) / (1 + a1 s + a2 s^2 + a3 s^3). SetControls then weighs those terms by
 * the knob positions into b1..b3 and a1..a3, maps them through the bilinear transform with K =
 * mBilinearConstant, and normalises by A0. SetControls reads only mTerms and K, so after a new
 * circuit or rate it must be called again before the coefficients follow.
 */
#include "dsp/ToneStack.h"

#include <cmath>

namespace {

// Positions of the polynomial terms in mTerms. The letters name the pot
// factors a term is multiplied by: t treble, m mid, l bass, M2 mid squared;
// Const terms take none.
// clang-format off
enum Term {
  kB1T, kB1M, kB1L, kB1Const,
  kB2T, kB2M2, kB2M, kB2L, kB2LM, kB2Const,
  kB3LM, kB3M2, kB3M, kB3T, kB3TM, kB3TL,
  kA0,
  kA1Const, kA1M, kA1L,
  kA2M, kA2LM, kA2M2, kA2L, kA2Const,
  kA3LM, kA3M2, kA3M, kA3L, kA3Const,
  kTermCount
};
// clang-format on
static_assert(kTermCount == ToneStack::kNumTerms, "one slot per term");

// Unit scales for the part values below, e.g. 250 * kKilo is 250000 ohms and 20 * kNano is 2e-8
// farads.
constexpr double kKilo = 1e3;
constexpr double kMega = 1e6;
constexpr double kNano = 1e-9;
constexpr double kPico = 1e-12;

// r1 treble, r2 bass, r3 mid, r4 fixed; c1 treble, c2 bass, c3 mid.
constexpr ToneStackComponents kCircuits[ToneStack::kNumTypes] = {
    // "Type F"
    {250 * kKilo, 1 * kMega, 25 * kKilo, 56 * kKilo, 250 * kPico, 20 * kNano, 20 * kNano},
    // "Type M"
    {220 * kKilo, 1 * kMega, 22 * kKilo, 33 * kKilo, 470 * kPico, 22 * kNano, 22 * kNano},
    // "Type MS"
    {250 * kKilo, 1 * kMega, 25 * kKilo, 47 * kKilo, 600 * kPico, 20 * kNano, 20 * kNano},
    // "Type V"
    {1 * kMega, 1 * kMega, 20 * kKilo, 100 * kKilo, 50 * kPico, 22 * kNano, 22 * kNano},
};

}  // namespace

// The four stock circuits are copied into mComponents, where they can be chosen by index.
ToneStack::ToneStack() {
  for (int type = 0; type < kNumTypes; ++type) {
    mComponents[type] = kCircuits[type];
  }
  // mType starts at 0, "Type F". The coefficients stay zero, so the filter outputs silence, until
  // SetControls runs.
  SetComponents(mComponents[mType]);
}

void ToneStack::SetComponents(const ToneStackComponents& components) {
  const double R1 = components.r1, R2 = components.r2, R3 = components.r3, R4 = components.r4;
  const double C1 = components.c1, C2 = components.c2, C3 = components.c3;
  double* t = mTerms;

  // The numerator has no s^0 term, so the analogue filter passes no DC.
  t[kB1T] = C1 * R1;
  t[kB1M] = C3 * R3;
  t[kB1L] = C1 * R2 + C2 * R2;
  t[kB1Const] = C1 * R3 + C2 * R3;

  t[kB2T] = C1 * C2 * R1 * R4 + C1 * C3 * R1 * R4;
  t[kB2M2] = -(C1 * C3 * R3 * R3 + C2 * C3 * R3 * R3);
  t[kB2M] = C1 * C3 * R1 * R3 + C1 * C3 * R3 * R3 + C2 * C3 * R3 * R3;
  t[kB2L] = C1 * C2 * R1 * R2 + C1 * C2 * R2 * R4 + C1 * C3 * R2 * R4;
  t[kB2LM] = C1 * C3 * R2 * R3 + C2 * C3 * R2 * R3;
  t[kB2Const] = C1 * C2 * R1 * R3 + C1 * C2 * R3 * R4 + C1 * C3 * R3 * R4;

  t[kB3LM] = C1 * C2 * C3 * R1 * R2 * R3 + C1 * C2 * C3 * R2 * R3 * R4;
  t[kB3M2] = -(C1 * C2 * C3 * R1 * R3 * R3 + C1 * C2 * C3 * R3 * R3 * R4);
  t[kB3M] = C1 * C2 * C3 * R1 * R3 * R3 + C1 * C2 * C3 * R3 * R3 * R4;
  t[kB3T] = C1 * C2 * C3 * R1 * R3 * R4;
  t[kB3TM] = -C1 * C2 * C3 * R1 * R3 * R4;
  t[kB3TL] = C1 * C2 * C3 * R1 * R2 * R4;

  t[kA0] = 1.0;

  t[kA1Const] = C1 * R1 + C1 * R3 + C2 * R3 + C2 * R4 + C3 * R4;
  t[kA1M] = C3 * R3;
  t[kA1L] = C1 * R2 + C2 * R2;

  t[kA2M] = C1 * C3 * R1 * R3 - C2 * C3 * R3 * R4 + C1 * C3 * R3 * R3 + C2 * C3 * R3 * R3;
  t[kA2LM] = C1 * C3 * R2 * R3 + C2 * C3 * R2 * R3;
  t[kA2M2] = -(C1 * C3 * R3 * R3 + C2 * C3 * R3 * R3);
  t[kA2L] = C1 * C2 * R2 * R4 + C1 * C2 * R1 * R2 + C1 * C3 * R2 * R4 + C2 * C3 * R2 * R4;
  t[kA2Const] = C1 * C2 * R1 * R4 + C1 * C3 * R1 * R4 + C1 * C2 * R3 * R4 + C1 * C2 * R1 * R3 +
                C1 * C3 * R3 * R4 + C2 * C3 * R3 * R4;

  t[kA3LM] = C1 * C2 * C3 * R1 * R2 * R3 + C1 * C2 * C3 * R2 * R3 * R4;
  t[kA3M2] = -(C1 * C2 * C3 * R1 * R3 * R3 + C1 * C2 * C3 * R3 * R3 * R4);
  t[kA3M] = C1 * C2 * C3 * R3 * R3 * R4 + C1 * C2 * C3 * R1 * R3 * R3 - C1 * C2 * C3 * R1 * R3 * R4;
  t[kA3L] = C1 * C2 * C3 * R1 * R2 * R4;
  t[kA3Const] = C1 * C2 * C3 * R1 * R3 * R4;

  // The old delay values belong to the previous circuit's filter. The coefficients are not
  // recomputed here.
  ClearState();
}

void ToneStack::SetControls(double low, double mid, double high) {
  const double* t = mTerms;
  const double l = low;
  const double h = high;
  // The mid pot is logarithmic: 3.5 decades over its travel.
  const double m = mType == kTypeWithoutMid ? 1.0 : std::pow(10.0, (mid - 1.0) * 3.5);
  const double m2 = m * m;
  const double lm = l * m;

  const double b1 = h * t[kB1T] + m * t[kB1M] + l * t[kB1L] + t[kB1Const];
  const double b2 =
      h * t[kB2T] + m2 * t[kB2M2] + m * t[kB2M] + l * t[kB2L] + lm * t[kB2LM] + t[kB2Const];
  const double b3 = lm * t[kB3LM] + m2 * t[kB3M2] + m * t[kB3M] + h * t[kB3T] + h * m * t[kB3TM] +
                    h * l * t[kB3TL];
  const double a1 = t[kA1Const] + m * t[kA1M] + l * t[kA1L];
  const double a2 = m * t[kA2M] + lm * t[kA2LM] + m2 * t[kA2M2] + l * t[kA2L] + t[kA2Const];
  const double a3 = lm * t[kA3LM] + m2 * t[kA3M2] + m * t[kA3M] + l * t[kA3L] + t[kA3Const];

  const double K = mBilinearConstant;
  const double K2 = K * K;
  const double K3 = K2 * K;

  // The substitution s = K (1 - z^-1) / (1 + z^-1) is multiplied through by (1 + z^-1)^3, which
  // gives the binomial weights 1, 3, 3, 1. Every coefficient here is negated, and the sign cancels
  // in the division by A0.
  const double A0 = -1.0 - a1 * K - a2 * K2 - a3 * K3;
  const double A1 = -3.0 - a1 * K + a2 * K2 + 3.0 * a3 * K3;
  const double A2 = -3.0 + a1 * K + a2 * K2 - 3.0 * a3 * K3;
  const double A3 = -1.0 + a1 * K - a2 * K2 + a3 * K3;
  const double B0 = -b1 * K - b2 * K2 - b3 * K3;
  const double B1 = -b1 * K + b2 * K2 + 3.0 * b3 * K3;
  const double B2 = b1 * K + b2 * K2 - 3.0 * b3 * K3;
  const double B3 = b1 * K - b2 * K2 + b3 * K3;

  // Normalising makes the leading denominator coefficient 1, as ProcessSample's transposed direct
  // form II expects.
  mB0 = B0 / A0;
  mB1 = B1 / A0;
  mB2 = B2 / A0;
  mB3 = B3 / A0;
  mA1 = A1 / A0;
  mA2 = A2 / A0;
  mA3 = A3 / A0;
}

// Zeroes only the delay line. The coefficients and terms stay as they are.
void ToneStack::ClearState() {
  mZ1 = 0.0;
  mZ2 = 0.0;
  mZ3 = 0.0;
}
