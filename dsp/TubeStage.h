#pragma once

#include <cstdint>

#include "dsp/OnePoleFilter.h"
#include "dsp/TubeCurve.h"

// One tube gain stage: grid low-pass, transfer-curve lookup with cathode
// feedback, output coupling high-pass. The owners write the component values
// directly and call the setters; nothing here allocates.
class TubeStage {
 public:
  // The state a stage settles to on a steady grid input: the operating point
  // of its tube, with the coupling high-pass's output decayed to 0. It
  // depends on the curve, the bias, the resistances, the plate offset and the
  // input alone; the filters' corners, and with them the rate, only set how
  // fast the stage gets there.
  struct OperatingPoint {
    double gridX1;
    double gridY1;
    double cathodeX1;
    double cathodeY1;
    double lastOutput;
    double couplingX1;
    double couplingY1;
  };

  double ProcessSample(double x);

  // Where the stage rests on `input` with its current tube and components.
  // Allocates nothing and takes the same short time at every rate.
  OperatingPoint RestingPoint(double input) const;
  // Puts the stage at rest at `point`.
  void Rest(const OperatingPoint& point);
  // Whether the stage already rests at `point`, give or take the rounding of
  // the block loop, which settles a few units in the last place away from the
  // exact point and may circle there.
  bool RestsAt(const OperatingPoint& point) const;
  // Carries the stage over from one operating point to another, keeping what
  // the signal adds to each part of its state: a stage resting at `from` ends
  // up resting at `to`, and a note it is playing goes on around `to`, so the
  // change itself does not step the output.
  void MoveOperatingPoint(const OperatingPoint& from, const OperatingPoint& to);

  // A corner of 0 or less bypasses the cathode feedback and leaves the
  // filter's coefficients as they were.
  void SetCathodeCutoff(double cutoffHz);
  // A corner of 0 or less switches the high-pass off. The stored corner is
  // truncated to whole hertz, so a later SetSampleRate rounds it down.
  void SetCouplingCutoff(double cutoffHz);
  // Moves the grid and coupling filters to the new rate; the cathode filter
  // keeps the coefficients of its last SetCathodeCutoff whatever the rate.
  void SetSampleRate(int rate);

  std::int32_t mCurveIndex = 0;
  std::int32_t mSampleRate = 44100;
  std::int32_t mCouplingCutoff = 5;
  bool mCathodeBypassed = false;
  bool mCouplingOff = false;
  double mPlateOffset = 250.0;
  double mCathodeResistance = 2700.0;
  double mBias = 2.5;
  double mPlateResistance = 100000.0;
  // Last output before the coupling high-pass; within a sample it carries the
  // cathode term.
  double mLastOutput = 0.0;
  // The curve's value behind mLastOutput, as the amplifier's block loop left
  // it: mLastOutput less the stage's output offset, without the rounding of
  // that subtraction. Only the block loop reads it, and only while
  // mLastOutput is still what it wrote.
  double mLastPlate = 0.0;
  double mGridCutoff = 1000.0;
  OnePoleFilter mCathodeFilter;
  OnePoleFilter mCouplingFilter;
  OnePoleFilter mGridFilter;
};

inline double TubeStage::ProcessSample(double x) {
  const double grid = mGridFilter.ProcessSample(x + kAntiDenormal);
  const double cathodeInput = (mCathodeResistance / mPlateResistance) * mLastOutput + kAntiDenormal;
  mLastOutput = mCathodeFilter.ProcessSample(cathodeInput);
  if (mCathodeBypassed) {
    mLastOutput = 0.0;
  }
  const double plate = LookupTubeCurve(mCurveIndex, grid + mLastOutput - mBias);
  const double out = plate + (mPlateResistance / mCathodeResistance) * mBias - mPlateOffset;
  mLastOutput = out;
  if (mCouplingOff) {
    return out;
  }
  return mCouplingFilter.ProcessSample(out + kAntiDenormal);
}
