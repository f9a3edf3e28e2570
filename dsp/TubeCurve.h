#pragma once

#include <cstddef>
#include <cstdint>

constexpr int kTubeCurveCount = 24;
constexpr int kTubeCurveSamples = 2001;

// A tube's transfer curve: the plate voltage of a stage against the voltage
// between its grid and cathode, sampled evenly from xMin on, together with
// the corner of the grid low-pass that a stage uses with it. Stored exactly
// as the packed little-endian record the curve generator writes.
struct TubeCurve
{
    float xMin;
    float xMax;  // carried along, never read by the lookup
    float pointsPerUnit;
    std::int32_t count;
    float cutoffHz;
    float samples[kTubeCurveSamples];
};

static_assert(offsetof(TubeCurve, xMin) == 0, "TubeCurve layout");
static_assert(offsetof(TubeCurve, xMax) == 4, "TubeCurve layout");
static_assert(offsetof(TubeCurve, pointsPerUnit) == 8, "TubeCurve layout");
static_assert(offsetof(TubeCurve, count) == 12, "TubeCurve layout");
static_assert(offsetof(TubeCurve, cutoffHz) == 16, "TubeCurve layout");
static_assert(offsetof(TubeCurve, samples) == 20, "TubeCurve layout");
static_assert(sizeof(TubeCurve) == 8024, "TubeCurve layout");
static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__, "the embedded curves are little-endian");

// Pairs per tube type: 2k and 2k + 1, the even curve behind the smaller grid
// source resistance. 0..11 are the pre-amplifier triodes (-5..5 V), 12..23
// the power tubes (-42..42 V).
extern const TubeCurve* const kTubeCurves[kTubeCurveCount];

// The curve's value at a position in sample points from xMin. Below the
// first sample the first segment extends linearly for up to one step (the
// index truncates toward zero); from the last sample on the curve holds. The
// range checks come before the truncation so that NaN and huge inputs never
// reach the conversion to int.
inline double LookupTubeCurveAt(const TubeCurve& curve, double position)
{
    if (!(position > -1.0))  // also NaN
        return curve.samples[0];
    const int last = curve.count - 1;
    if (position >= last)
        return curve.samples[last];
    const int i = static_cast<int>(position);
    const double frac = position - i;
    return curve.samples[i] * (1.0 - frac) + curve.samples[i + 1] * frac;
}

// Runs up to five times per oversampled sample, hence inline and free of
// division and search.
inline double LookupTubeCurve(int curveIndex, double x)
{
    const TubeCurve& curve = *kTubeCurves[curveIndex];
    return LookupTubeCurveAt(curve, (x - curve.xMin) * curve.pointsPerUnit);
}
