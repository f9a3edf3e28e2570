#pragma once

// Parts of one passive three-knob tone network. Ohms and farads.
struct ToneStackComponents {
  double r1;  // treble pot
  double r2;  // bass pot
  double r3;  // mid pot
  double r4;  // fixed resistor
  double c1;  // treble capacitor
  double c2;  // bass capacitor
  double c3;  // mid capacitor
};
