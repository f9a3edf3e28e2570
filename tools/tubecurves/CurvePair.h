#pragma once

#include "tools/tubecurves/Curve.h"
#include "tools/tubecurves/TubeParameters.h"

// The two curves of one tube type: the even one behind the smaller source
// resistance (higher grid corner, harder clamping), the odd one behind the
// larger.
struct CurvePair
{
    Curve even;
    Curve odd;
};

CurvePair MakeCurvePair(const TubeParameters& tube, const CurveFamily& family);
