/*
 * Appends the sections of an analogue prototype one at a time, in the order the Add calls come.
 * LowPassToHighPass then inverts every pole and zero of the finished list in place.
 */
#include "platform/filters/PoleZeroLayout.h"

namespace Dsp {

PoleZeroLayout::Section& PoleZeroLayout::Append() {
  // Designs are limited to order 8, which never needs more sections.
  Section& section = mSections[mNumSections++];
  // Starts the slot from defaults, so each Add sets only what differs: a pair with zeros at
  // infinity keeps firstOrder false.
  section = Section();
  return section;
}

void PoleZeroLayout::AddPair(std::complex<double> pole, std::complex<double> zero) {
  Section& section = Append();
  section.pole = pole;
  section.zero = zero;
}

void PoleZeroLayout::AddPairWithZerosAtInfinity(std::complex<double> pole) {
  Section& section = Append();
  section.pole = pole;
  section.zeroAtInfinity = true;
}

void PoleZeroLayout::AddReal(double pole, double zero) {
  Section& section = Append();
  section.pole = pole;
  section.zero = zero;
  section.firstOrder = true;
}

void PoleZeroLayout::AddRealWithZeroAtInfinity(double pole) {
  Section& section = Append();
  section.pole = pole;
  section.zeroAtInfinity = true;
  section.firstOrder = true;
}

void PoleZeroLayout::LowPassToHighPass() {
  for (int i = 0; i < mNumSections; ++i) {
    Section& section = mSections[i];
    section.pole = 1.0 / section.pole;
    // Under s -> 1/s a zero at infinity moves to 0, a zero at 0 moves to infinity, and any other
    // zero inverts; a pole at -2 becomes -0.5.
    if (section.zeroAtInfinity) {
      section.zero = 0.0;
      section.zeroAtInfinity = false;
    } else if (section.zero == 0.0) {
      section.zeroAtInfinity = true;
    } else {
      section.zero = 1.0 / section.zero;
    }
  }
}

}  // namespace Dsp
