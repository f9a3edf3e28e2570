#pragma once

#include <complex>

namespace Dsp {

// The roots of an analogue prototype, grouped the way they become biquad
// sections: a conjugate pair of poles with a conjugate pair of zeros, or one
// real pole with one real zero (a first-order section). A zero may lie at
// infinity, as every zero of an all-pole low-pass does.
class PoleZeroLayout {
 public:
  static constexpr int kMaxSections = 4;

  struct Section {
    std::complex<double> pole;  // the upper one of a pair
    std::complex<double> zero;  // meaningless while zeroAtInfinity is set
    bool zeroAtInfinity = false;
    bool firstOrder = false;
  };

  void AddPair(std::complex<double> pole, std::complex<double> zero);
  void AddPairWithZerosAtInfinity(std::complex<double> pole);
  void AddReal(double pole, double zero);
  void AddRealWithZeroAtInfinity(double pole);

  // s -> 1/s: turns a low-pass prototype into a high-pass one with the same
  // corner (and a low shelf into a high shelf).
  void LowPassToHighPass();

  int NumSections() const { return mNumSections; }
  const Section& operator[](int index) const { return mSections[index]; }

 private:
  Section& Append();

  Section mSections[kMaxSections];
  int mNumSections = 0;
};

}  // namespace Dsp
