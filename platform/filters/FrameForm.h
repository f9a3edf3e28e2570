#pragma once

#include "platform/filters/BiquadSection.h"

namespace Dsp {

// A cascade of three sections run for resampling by 2 to 8, a pair of
// frames at a time; a frame is the `factor` samples at the high rate that
// belong to one sample at the low rate. Being linear and time invariant, the
// cascade maps its six states and the inputs of a pair straight to the
// pair's outputs and the states after it. Each map is a matrix, so a pair is
// a few dozen vector multiply-adds of which only the states carry over to
// the next pair; stepping by pairs rather than frames halves that chain,
// which would otherwise set the pace. The matrices are taken from the
// sections' own recursion, run from unit states and unit inputs: the output
// is that recursion's within rounding, not to the bit.
//
// The states stay in the sections, so Process, Reset and a redesign carry on
// from wherever the last block left them. The matrices follow the design and
// the factor: a block that finds either changed rebuilds them first, which
// takes a few microseconds and allocates nothing.
class FrameForm {
 public:
  static constexpr int kSections = 3;
  static constexpr int kStates = 2 * kSections;
  static constexpr int kMinFactor = 2;
  static constexpr int kMaxFactor = 8;

  // The matrices are stored a column at a time, a column being one vector
  // of kLanes lanes.
  static constexpr int kLanes = 8;
  static constexpr int kHeldColumns = kStates + 2;
  static constexpr int kDecimatedColumns = kStates + 2 * kMaxFactor;

  // Whether a cascade of `sections` sections resamples by `factor` here.
  static bool Covers(int sections, int factor);

  // Cascade::ProcessHeld and Cascade::ProcessDecimated for covered cascades,
  // on the kSections sections at `sections`.
  void ProcessHeld(BiquadSection* sections, int frames, int factor, const double* in, double* out);
  void ProcessDecimated(BiquadSection* sections, int count, int factor, const double* in,
                        double* out);

  // Drops the unfinished pair a block may have left behind (see below); for
  // Reset, which clears the states it belongs to.
  void Forget();

 private:
  enum class Pending { kNone, kHeld, kDecimated };

  void Prepare(const BiquadSection* sections, int factor);
  bool Designed(const BiquadSection* sections, int factor) const;
  void BuildHeld();
  void BuildDecimated();
  bool Continues(Pending kind, const double* states) const;

  void HeldPairs(double* states, int pairs, const double* in, double* out, int outputs) const;
  void FinishHeldPair(double* states, double in, double* out) const;
  void StartHeldPair(BiquadSection* sections, const double* states, double in, double* out);

  void DecimatedPairs(double* states, int pairs, const double* in, double* out) const;
  void FinishDecimatedPair(double* states, const double* in, double* out) const;
  void StartDecimatedPair(BiquadSection* sections, const double* states, const double* in,
                          double* out);

  // What the matrices were built from; a factor of 0 until the first build.
  BiquadSection mDesign[kSections];
  int mFactor = 0;

  // Held pairs. Columns: one per state, then the first and the second
  // frame's input. Per column, the pair's outputs 0..7 and 8..15 (lanes past
  // 2 factor stay zero) and the states after the pair.
  double mHeldFirst[kHeldColumns][kLanes] = {};
  double mHeldSecond[kHeldColumns][kLanes] = {};
  double mHeldStates[kHeldColumns][kLanes] = {};

  // Decimated pairs. Columns: one per state, then one per input sample of
  // the pair. Per column, the states after the pair in lanes 0..5 and the
  // two kept outputs, at the first sample of each frame, in lanes 6 and 7.
  double mDecimated[kDecimatedColumns][kLanes] = {};

  // The pair computation must not depend on where the blocks end, or the
  // output would change with the host's block size. A block that ends after
  // the first frame of a pair leaves the sections at the states after that
  // frame, and keeps what the pair needs: the states it started from and
  // the first frame's input. The next block finishes the pair, provided the
  // sections still hold the states left in them.
  Pending mPending = Pending::kNone;
  double mPendingStates[kStates] = {};
  double mPendingInputs[kMaxFactor] = {};
  double mLeftStates[kStates] = {};
};

}  // namespace Dsp
