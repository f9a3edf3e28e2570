/*
 * Makes the 24 embedded tube curves reachable through a pointer table that LookupTubeCurve indexes
 * by curve number.
 */
#include "dsp/TubeCurve.h"

// The generator's committed output, assembled in byte for byte by
// TubeCurveData.S.
extern "C" const TubeCurve axebench_tube_curves[kTubeCurveCount];

// Entry k points at record k. The indices 0..23 are written out by hand, so a change to
// kTubeCurveCount needs this list changed to match.
const TubeCurve* const kTubeCurves[kTubeCurveCount] = {
    &axebench_tube_curves[0],  &axebench_tube_curves[1],  &axebench_tube_curves[2],
    &axebench_tube_curves[3],  &axebench_tube_curves[4],  &axebench_tube_curves[5],
    &axebench_tube_curves[6],  &axebench_tube_curves[7],  &axebench_tube_curves[8],
    &axebench_tube_curves[9],  &axebench_tube_curves[10], &axebench_tube_curves[11],
    &axebench_tube_curves[12], &axebench_tube_curves[13], &axebench_tube_curves[14],
    &axebench_tube_curves[15], &axebench_tube_curves[16], &axebench_tube_curves[17],
    &axebench_tube_curves[18], &axebench_tube_curves[19], &axebench_tube_curves[20],
    &axebench_tube_curves[21], &axebench_tube_curves[22], &axebench_tube_curves[23],
};
