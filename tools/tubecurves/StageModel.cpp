#include "tools/tubecurves/StageModel.h"

#include <cmath>

#include "tools/tubecurves/Bisection.h"

namespace
{

// exp(7.75 Vg - 10.3) A, that is 3.36331e-5 A at 0 V rising e-fold every
// 0.129 V. The constant must be exactly this: rounding it to 3.36e-5 moves
// the curves by several millivolts near 0 V.
double GridCurrent(double gridVolts)
{
    return std::exp(7.75 * gridVolts - 10.3);
}

// ln(1 + e^a) without overflow for large a.
double SoftPlus(double a)
{
    return a > 0 ? a + std::log1p(std::exp(-a)) : std::log1p(std::exp(a));
}

}  // namespace

StageModel::StageModel(const TubeParameters& tube, double supplyVolts, double sourceOhms)
    : tube(tube), supplyVolts(supplyVolts), sourceOhms(sourceOhms)
{
}

double StageModel::PlateVoltage(double appliedVolts) const
{
    const double gridVolts = GridVoltage(appliedVolts);
    const auto loadLine = [&](double plateVolts) {
        return plateVolts + tube.plateLoadOhms * PlateCurrent(plateVolts, gridVolts) - supplyVolts;
    };
    return FindRootOfIncreasing(loadLine, 0.0, supplyVolts);
}

// The grid current's drop across the source resistance depends on the grid
// voltage it produces, so Vg + Rs * Ig(Vg) = x is solved, not approximated.
// 60 V below the applied voltage the grid current is nil, which brackets it.
double StageModel::GridVoltage(double appliedVolts) const
{
    const auto balance = [&](double gridVolts) {
        return gridVolts + sourceOhms * GridCurrent(gridVolts) - appliedVolts;
    };
    return FindRootOfIncreasing(balance, appliedVolts - 60.0, appliedVolts);
}

// Koren's triode model, in amperes.
double StageModel::PlateCurrent(double plateVolts, double gridVolts) const
{
    const double drive = tube.kp * (1.0 / tube.mu + gridVolts / std::sqrt(tube.kvb + plateVolts * plateVolts));
    const double e1 = plateVolts / tube.kp * SoftPlus(drive);
    if (e1 <= 0)
        return 0.0;
    return 2.0 * std::pow(e1, tube.ex) / tube.kg1;
}
