#include "tools/tubecurves/CurvePair.h"

#include <cmath>
#include <limits>

#include "tools/tubecurves/StageModel.h"

namespace
{

constexpr double kPi = 3.14159265358979323846;

float GridCornerHz(double sourceOhms, double capacitancePf)
{
    return static_cast<float>(1.0 / (2.0 * kPi * sourceOhms * capacitancePf * 1e-12));
}

Curve MakeCurve(const TubeParameters& tube, const CurveFamily& family, double sourceOhms)
{
    const StageModel stage(tube, family.supplyVolts, sourceOhms);
    Curve curve;
    curve.xMin = family.xMin;
    curve.xMax = family.xMax;
    curve.pointsPerUnit = family.pointsPerUnit;
    curve.count = family.count;
    curve.cutoffHz = GridCornerHz(sourceOhms, tube.gridCapacitancePf);
    curve.samples.reserve(family.count);
    for (int k = 0; k < family.count; ++k)
    {
        const double x = double(family.xMin) + k / double(family.pointsPerUnit);
        curve.samples.push_back(static_cast<float>(stage.PlateVoltage(x)));
    }
    return curve;
}

// Where grid current is negligible the two curves agree to a few microvolts,
// and which float32 sample first tells them apart is a matter of rounding.
// Some tubes must part at a set voltage instead: below it the odd curve copies
// the even one, and at it the odd sample is nudged up one step if rounding
// left the two equal.
void ForceParting(CurvePair& pair, double partingVolts)
{
    const long parting = std::lround((partingVolts - pair.even.xMin) * pair.even.pointsPerUnit);
    for (long k = 0; k < parting; ++k)
        pair.odd.samples[k] = pair.even.samples[k];
    float& oddAtParting = pair.odd.samples[parting];
    if (oddAtParting == pair.even.samples[parting])
        oddAtParting = std::nextafter(oddAtParting, std::numeric_limits<float>::infinity());
}

}  // namespace

CurvePair MakeCurvePair(const TubeParameters& tube, const CurveFamily& family)
{
    CurvePair pair{MakeCurve(tube, family, kEvenSourceOhms), MakeCurve(tube, family, kOddSourceOhms)};
    if (tube.forcedPartingVolts)
        ForceParting(pair, *tube.forcedPartingVolts);
    return pair;
}
