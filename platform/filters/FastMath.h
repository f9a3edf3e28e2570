#pragma once

namespace Dsp {

inline constexpr double kPi = 3.14159265358979323846;

// Sine and cosine of x radians from a parabola with one correction step;
// absolute error at most 0.0011 over -pi .. pi. x is brought into range by one
// step of 2 pi only.
void FastSinCos(double x, double* sine, double* cosine);

// Square root estimate from the bit pattern of a positive double: exact at
// powers of 4, never low, at most 6.07 % high.
double FastSqrt(double x);

}  // namespace Dsp
