#pragma once

#include <cmath>

// Root of an increasing function f on [lo, hi] with f(lo) <= 0 <= f(hi),
// halved until lo and hi are neighbouring doubles. Of the two, the one
// closer to zero wins, so the result is as exact as double allows.
template <typename Function>
double FindRootOfIncreasing(Function f, double lo, double hi)
{
    for (;;)
    {
        const double mid = lo + (hi - lo) / 2;
        if (mid <= lo || mid >= hi)
            break;
        if (f(mid) < 0)
            lo = mid;
        else
            hi = mid;
    }
    return std::fabs(f(lo)) <= std::fabs(f(hi)) ? lo : hi;
}
