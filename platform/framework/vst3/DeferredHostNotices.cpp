#include "platform/framework/vst3/DeferredHostNotices.h"

#include <algorithm>

DeferredHostNotices::DeferredHostNotices(int nParams)
    : mEditValues(static_cast<size_t>(std::max(nParams, 0))),
      mEdited(static_cast<size_t>(std::max(nParams, 0))) {}

void DeferredHostNotices::KeepEdit(int idx, double normalized) {
  if (idx < 0 || idx >= static_cast<int>(mEditValues.size())) return;
  mEditValues[idx] = normalized;
  mEdited[idx] = true;
  mAnyEdit = true;
}

std::vector<DeferredHostNotices::Edit> DeferredHostNotices::TakeEdits() {
  std::vector<Edit> edits;
  if (!mAnyEdit) return edits;
  for (size_t i = 0; i < mEdited.size(); ++i) {
    if (!mEdited[i]) continue;
    edits.push_back({static_cast<int>(i), mEditValues[i]});
    mEdited[i] = false;
  }
  mAnyEdit = false;
  return edits;
}

bool DeferredHostNotices::TakeProgramChange() {
  const bool changed = mProgramChange;
  mProgramChange = false;
  return changed;
}
