#pragma once

#include "tools/tubecurves/TubeParameters.h"

// A triode stage as the curves see it: the applied voltage reaches the grid
// through a source resistance, grid current flowing once the grid nears 0 V,
// and the plate hangs from the supply through the plate load.
class StageModel
{
public:
    StageModel(const TubeParameters& tube, double supplyVolts, double sourceOhms);

    double PlateVoltage(double appliedVolts) const;

private:
    double GridVoltage(double appliedVolts) const;
    double PlateCurrent(double plateVolts, double gridVolts) const;

    const TubeParameters& tube;
    double supplyVolts;
    double sourceOhms;
};
