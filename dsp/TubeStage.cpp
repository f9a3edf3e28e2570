#include "dsp/TubeStage.h"

#include <algorithm>
#include <cmath>

namespace {

// A last output so far off that the cathode term drives the curve's input
// past either end of every curve (5 V pre-amplifier, 42 V power curves, at a
// cathode feedback of at least 1/3400).
constexpr double kBeyondTheCurves = 1e9;

// A filter that passes its input unchanged: a low-pass at its steady state.
constexpr OnePoleFilter kSteadyLowPass = {1.0, 0.0, 0.0, 0.0, 0.0};

// `value` moved as `from` moves to `to`: exactly `to` where it was `from`,
// untouched where the two agree.
double Moved(double value, double from, double to) {
  return from == to ? value : to + (value - from);
}

}  // namespace

// With the grid and cathode low-passes at their steady state (gain 1), one
// ProcessSample maps the stage's last output to its next: the operating point
// is the output that maps onto itself. A higher output raises the curve's
// input through the cathode and the curve falls, so the map falls too and
// crosses the line once, between the curve's two ends; halving the interval
// finds it to the last bit.
TubeStage::OperatingPoint TubeStage::RestingPoint(double input) const {
  TubeStage probe = *this;
  probe.mGridFilter = kSteadyLowPass;
  probe.mCathodeFilter = kSteadyLowPass;
  probe.mCouplingOff = true;
  auto next = [&probe, input](double lastOutput) {
    probe.mLastOutput = lastOutput;
    return probe.ProcessSample(input);
  };
  double below = next(kBeyondTheCurves);
  double above = next(-kBeyondTheCurves);
  for (;;) {
    const double middle = below + (above - below) * 0.5;
    if (!(middle > below && middle < above)) {
      break;
    }
    if (next(middle) > middle) {
      below = middle;
    } else {
      above = middle;
    }
  }
  const double output =
      std::fabs(next(below) - below) <= std::fabs(next(above) - above) ? below : above;
  next(output);
  return {probe.mGridFilter.x1,   probe.mGridFilter.y1, probe.mCathodeFilter.x1,
          probe.mCathodeFilter.y1, output,               output + kAntiDenormal,
          0.0};
}

void TubeStage::Rest(const OperatingPoint& point) {
  mGridFilter.x1 = point.gridX1;
  mGridFilter.y1 = point.gridY1;
  mCathodeFilter.x1 = point.cathodeX1;
  mCathodeFilter.y1 = point.cathodeY1;
  mLastOutput = point.lastOutput;
  mCouplingFilter.x1 = point.couplingX1;
  mCouplingFilter.y1 = point.couplingY1;
}

namespace {

// How far a stage may be from its operating point and still count as at
// rest: far wider than the rounding of the block loop at rest (below 1e-12),
// far narrower than anything audible a stage could hold. Relative to the
// size of each part of the state, or to 1 V for the small ones.
constexpr double kRestTolerance = 1e-10;

bool Near(double value, double point) {
  return std::fabs(value - point) <= kRestTolerance * std::max(1.0, std::fabs(point));
}

}  // namespace

bool TubeStage::RestsAt(const OperatingPoint& point) const {
  return Near(mGridFilter.x1, point.gridX1) && Near(mGridFilter.y1, point.gridY1) &&
         Near(mCathodeFilter.x1, point.cathodeX1) && Near(mCathodeFilter.y1, point.cathodeY1) &&
         Near(mLastOutput, point.lastOutput) && Near(mCouplingFilter.x1, point.couplingX1) &&
         Near(mCouplingFilter.y1, point.couplingY1);
}

void TubeStage::MoveOperatingPoint(const OperatingPoint& from, const OperatingPoint& to) {
  mGridFilter.x1 = Moved(mGridFilter.x1, from.gridX1, to.gridX1);
  mGridFilter.y1 = Moved(mGridFilter.y1, from.gridY1, to.gridY1);
  mCathodeFilter.x1 = Moved(mCathodeFilter.x1, from.cathodeX1, to.cathodeX1);
  mCathodeFilter.y1 = Moved(mCathodeFilter.y1, from.cathodeY1, to.cathodeY1);
  mLastOutput = Moved(mLastOutput, from.lastOutput, to.lastOutput);
  mCouplingFilter.x1 = Moved(mCouplingFilter.x1, from.couplingX1, to.couplingX1);
  mCouplingFilter.y1 = Moved(mCouplingFilter.y1, from.couplingY1, to.couplingY1);
}

void TubeStage::SetCathodeCutoff(double cutoffHz) {
  if (cutoffHz <= 0.0) {
    mCathodeBypassed = true;
    return;
  }
  mCathodeBypassed = false;
  mCathodeFilter.SetupLowPass(cutoffHz, mSampleRate);
}

void TubeStage::SetCouplingCutoff(double cutoffHz) {
  mCouplingCutoff = static_cast<std::int32_t>(cutoffHz);
  mCouplingFilter.SetupHighPass(cutoffHz, mSampleRate);
  mCouplingOff = cutoffHz <= 0.0;
}

void TubeStage::SetSampleRate(int rate) {
  mSampleRate = rate;
  mGridFilter.SetupLowPass(mGridCutoff, mSampleRate);
  mCouplingFilter.SetupHighPass(mCouplingCutoff, mSampleRate);
}
