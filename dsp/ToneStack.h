#pragma once

#include <cstdint>

#include "dsp/ToneStackComponents.h"

// The passive Low/Mid/High tone network as a third-order filter: the
// circuit's components give the terms of its s-domain transfer function, the
// knob positions pick the analogue coefficients, and the bilinear transform
// without pre-warping makes the digital filter.
class ToneStack {
 public:
  static constexpr int kNumTypes = 4;
  static constexpr int kNumTerms = 30;
  // "Type V" has no mid control.
  static constexpr int kTypeWithoutMid = 3;

  ToneStack();

  // Recomputes the terms for a circuit and clears the state.
  void SetComponents(const ToneStackComponents& components);
  // Knob positions, 0 .. 1. Keeps the state, so turning a knob does not click.
  void SetControls(double low, double mid, double high);
  void ClearState();

  // Transposed direct form II.
  double ProcessSample(double x) {
    const double y = mB0 * x + mZ1;
    mZ1 = mB1 * x + mZ2 - mA1 * y;
    mZ2 = mB2 * x + mZ3 - mA2 * y;
    mZ3 = mB3 * x - mA3 * y;
    return y;
  }

  // 2 x working rate; set by the amplifier when its rate changes.
  double mBilinearConstant = 2.0 * 44100.0;
  double mTerms[kNumTerms];
  double mA1 = 0.0;
  double mA2 = 0.0;
  double mA3 = 0.0;
  double mB0 = 0.0;
  double mB1 = 0.0;
  double mB2 = 0.0;
  double mB3 = 0.0;
  double mZ1 = 0.0;
  double mZ2 = 0.0;
  double mZ3 = 0.0;
  ToneStackComponents mComponents[kNumTypes];
  std::int32_t mType = 0;
};
