#pragma once

#include <emmintrin.h>

#include "dsp/TubeCurveSegments.h"
#include "dsp/TubeStage.h"

// A tube stage's coefficients and state held in locals for one block of the
// amplifier's inner loop; Store writes the state back.
//
// It computes TubeStage::ProcessSample within rounding, with two changes of
// form that keep the loop-carried path short:
// - the member ratios are divided out once per block;
// - the lookup position is formed straight from the last output, the cathode
//   low-pass and the offsets folded into two constants, instead of through
//   the cathode filter's new output. Same sum, reassociated: the path from
//   one output to the next lookup is a multiply and an add.
// - the curve is read as segments in double precision (TubeCurveSegments),
//   and the plate offset and the bias lift are added as one constant.
// The one-pole filters are used in the forms their set-ups give them (grid
// and cathode low-passes with b1 = 0, a coupling high-pass with b1 = -b0), and
// the stage must have its cathode feedback and coupling high-pass on; Fits
// tells.
class TubeStageKernel {
 public:
  static bool Fits(const TubeStage& stage) {
    return !stage.mCathodeBypassed && !stage.mCouplingOff && stage.mGridFilter.b1 == 0.0 &&
           stage.mCathodeFilter.b1 == 0.0 && stage.mCouplingFilter.b1 == -stage.mCouplingFilter.b0;
  }

  // The curve lookup from an already formed position, exactly as
  // LookupTubeCurve finishes it.
  static double LookupAtPosition(const TubeCurve& curve, double position) {
    if (!(position > -1.0)) {
      return curve.samples[0];
    }
    const int last = curve.count - 1;
    if (position >= last) {
      return curve.samples[last];
    }
    const int i = static_cast<int>(position);
    const double frac = position - i;
    return curve.samples[i] * (1.0 - frac) + curve.samples[i + 1] * frac;
  }

  // What the stage adds to the curve's value: the bias lift less the plate
  // offset.
  static double OutputOffset(const TubeStage& stage) {
    return (stage.mPlateResistance / stage.mCathodeResistance) * stage.mBias - stage.mPlateOffset;
  }

  explicit TubeStageKernel(const TubeStage& stage)
      : mCurve(*kTubeCurves[stage.mCurveIndex]),
        mGridB0(stage.mGridFilter.b0),
        mGridA1(stage.mGridFilter.a1),
        mFeedback(stage.mCathodeResistance / stage.mPlateResistance),
        mCathodeB0(stage.mCathodeFilter.b0),
        mCathodeA1(stage.mCathodeFilter.a1),
        mSegments(TubeCurveSegments::For(stage.mCurveIndex)),
        mLastIndex(static_cast<unsigned>(mCurve.count - 1)),
        mOutputOffset(OutputOffset(stage)),
        mPointsPerUnit(mCurve.pointsPerUnit),
        mPositionPerOutput(mPointsPerUnit * mCathodeB0 * mFeedback),
        mPositionOffset(mPointsPerUnit * (mCathodeB0 * kAntiDenormal - stage.mBias - mCurve.xMin)),
        mCouplingB0(stage.mCouplingFilter.b0),
        mCouplingA1(stage.mCouplingFilter.a1),
        mGridX1(stage.mGridFilter.x1),
        mGridY1(stage.mGridFilter.y1),
        mLastOutput(stage.mLastOutput),
        mCathodeX1(stage.mCathodeFilter.x1),
        mCathodeY1(stage.mCathodeFilter.y1),
        mCouplingX1(stage.mCouplingFilter.x1),
        mCouplingY1(stage.mCouplingFilter.y1),
        mCouplingProduct1(mCouplingB0 * mCouplingX1) {}

  void Store(TubeStage& stage) const {
    stage.mGridFilter.x1 = mGridX1;
    stage.mGridFilter.y1 = mGridY1;
    stage.mLastOutput = mLastOutput;
    stage.mCathodeFilter.x1 = mCathodeX1;
    stage.mCathodeFilter.y1 = mCathodeY1;
    stage.mCouplingFilter.x1 = mCouplingX1;
    stage.mCouplingFilter.y1 = mCouplingY1;
  }

  double Process(double x) {
    mGridX1 = x + kAntiDenormal;
    const double grid = mGridB0 * mGridX1 + mGridA1 * mGridY1;
    mGridY1 = grid;

    const double cathodeHistory = mCathodeA1 * mCathodeY1;
    const double position = mPositionPerOutput * mLastOutput +
                            (mPointsPerUnit * (cathodeHistory + grid) + mPositionOffset);
    mCathodeX1 = mFeedback * mLastOutput + kAntiDenormal;
    mCathodeY1 = mCathodeB0 * mCathodeX1 + cathodeHistory;

    mLastOutput = OutputAt(position);

    // b1 * x1 of the high-pass is minus last sample's b0 * x.
    mCouplingX1 = mLastOutput + kAntiDenormal;
    const double product = mCouplingB0 * mCouplingX1;
    mCouplingY1 = (product - mCouplingProduct1) + mCouplingA1 * mCouplingY1;
    mCouplingProduct1 = product;
    return mCouplingY1;
  }

 private:
  // The stage's output for a lookup position: the curve's value plus the
  // output offset. The truncated position doubles as the range check: NaN and
  // huge positions truncate to INT_MIN, which as unsigned lies far above the
  // last segment, as do negative indices; a position in (-1, 0) truncates to
  // 0 and extends the first segment, as LookupAtPosition does. The offset
  // joins the segment's start while frac * step is still being formed.
  double OutputAt(double position) const {
    const int index = _mm_cvttsd_si32(_mm_set_sd(position));
    if (static_cast<unsigned>(index) >= mLastIndex) {
      return LookupAtPosition(mCurve, position) + mOutputOffset;
    }
    const TubeCurveSegment& segment = mSegments[index];
    return (segment.start + mOutputOffset) + (position - index) * segment.step;
  }

  const TubeCurve& mCurve;
  const double mGridB0;
  const double mGridA1;
  const double mFeedback;
  const double mCathodeB0;
  const double mCathodeA1;
  const TubeCurveSegment* const mSegments;
  const unsigned mLastIndex;
  const double mOutputOffset;
  const double mPointsPerUnit;
  const double mPositionPerOutput;
  const double mPositionOffset;
  const double mCouplingB0;
  const double mCouplingA1;
  double mGridX1;
  double mGridY1;
  double mLastOutput;
  double mCathodeX1;
  double mCathodeY1;
  double mCouplingX1;
  double mCouplingY1;
  double mCouplingProduct1;
};
