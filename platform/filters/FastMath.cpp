#include "platform/filters/FastMath.h"

#include <cstdint>
#include <cstring>

namespace Dsp {

namespace {

double Abs(double x) { return x < 0.0 ? -x : x; }

// Parabolic sine for t in -pi .. pi with one correction step. The constants
// are 4/pi and 4/pi^2 to nine digits and 0.225, kept exactly as they are: the
// cabinet's sound was tuned with these values.
double ParabolicSine(double t) {
  double y = 1.27323954 * t - 0.405284735 * t * Abs(t);
  y = y + 0.225 * (y * Abs(y) - y);
  return y;
}

}  // namespace

void FastSinCos(double x, double* sine, double* cosine) {
  if (x < -kPi) {
    x += 2.0 * kPi;
  } else if (x > kPi) {
    x -= 2.0 * kPi;
  }
  *sine = ParabolicSine(x);
  double t = x + kPi / 2.0;
  if (t > kPi) {
    t -= 2.0 * kPi;
  }
  *cosine = ParabolicSine(t);
}

double FastSqrt(double x) {
  // Halving the bit pattern halves the exponent; adding half the pattern of
  // 1.0 restores the bias.
  std::int64_t bits;
  std::memcpy(&bits, &x, sizeof bits);
  bits = (bits >> 1) + 0x1FF8000000000000LL;
  double root;
  std::memcpy(&root, &bits, sizeof root);
  return root;
}

}  // namespace Dsp
