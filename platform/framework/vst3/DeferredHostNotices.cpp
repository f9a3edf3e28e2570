/*
 * Keeps per-parameter notices in vectors sized once at construction. mAnyEdit lets TakeEdits skip
 * the scan when nothing was kept. BeginHeard and EndHeard track which gestures the host has open,
 * so KeepEnd owes an end only for a gesture whose begin the host saw. TakeEdits reports each
 * edited or owed parameter and clears it.
 */
#include "platform/framework/vst3/DeferredHostNotices.h"

#include <algorithm>

// A negative count gives empty vectors, so Holds refuses every index.
DeferredHostNotices::DeferredHostNotices(int nParams)
    : mEditValues(static_cast<size_t>(std::max(nParams, 0))),
      mEdited(mEditValues.size()),
      mGestureOpen(mEditValues.size()),
      mEndOwed(mEditValues.size()) {}

void DeferredHostNotices::KeepEdit(int idx, double normalized) {
  if (!Holds(idx)) return;
  mEditValues[idx] = normalized;
  mEdited[idx] = true;
  mAnyEdit = true;
}

void DeferredHostNotices::BeginHeard(int idx) {
  if (Holds(idx)) mGestureOpen[idx] = true;
}

void DeferredHostNotices::EndHeard(int idx) {
  if (Holds(idx)) mGestureOpen[idx] = false;
}

bool DeferredHostNotices::KeepEnd(int idx) {
  // An end without a heard begin is not kept. Closing the gesture here means a second end is
  // refused.
  if (!Holds(idx) || !mGestureOpen[idx]) return false;
  mGestureOpen[idx] = false;
  mEndOwed[idx] = true;
  mAnyEdit = true;
  return true;
}

std::vector<DeferredHostNotices::Edit> DeferredHostNotices::TakeEdits() {
  std::vector<Edit> edits;
  if (!mAnyEdit) return edits;
  for (size_t i = 0; i < mEdited.size(); ++i) {
    // For example, parameter 2 edited to 0.5 with an owed end yields {2, 0.5, true, true}. An owed
    // end alone yields performed false, with whatever value was stored last.
    if (!mEdited[i] && !mEndOwed[i]) continue;
    edits.push_back({static_cast<int>(i), mEditValues[i], mEdited[i], mEndOwed[i]});
    mEdited[i] = false;
    mEndOwed[i] = false;
  }
  mAnyEdit = false;
  return edits;
}

bool DeferredHostNotices::TakeProgramChange() {
  const bool changed = mProgramChange;
  mProgramChange = false;
  return changed;
}
