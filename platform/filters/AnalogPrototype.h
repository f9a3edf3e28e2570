#pragma once

#include "platform/filters/PoleZeroLayout.h"

namespace Dsp {

// Analogue low-pass prototypes with their corner at 1 rad/s, as pole/zero
// layouts ready for the bilinear transform. Orders are clamped to 1 .. 8.
class AnalogPrototype {
 public:
  static constexpr int kMinOrder = 1;
  static constexpr int kMaxOrder = 8;

  static int ClampOrder(int order);

  // Poles on the unit circle at the Butterworth angles, zeros at infinity.
  static PoleZeroLayout Butterworth(int order);

  // Low shelf: poles at radius 1/g and zeros at radius g on the Butterworth
  // angles, g = G^(1/(2n)). The gain is G at 0 rad/s, 1 at infinity and
  // sqrt(G) (half the gain in dB) at the corner, monotone in between.
  static PoleZeroLayout ButterworthShelf(int order, double gainDb);

  // Inverse Chebyshev: the stop band starts at 1 rad/s, where the response is
  // stopBandDb below its value at 0 rad/s; the stop-band ripple peaks reach the
  // same level.
  static PoleZeroLayout ChebyshevII(int order, double stopBandDb);
};

}  // namespace Dsp
