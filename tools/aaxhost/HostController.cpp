/*
 * Answers an instance's questions about sample rate, block size and stem formats from values fixed
 * at construction. Each touch, value and release the instance reports is appended as an Edit under
 * one mutex, so reports may arrive from any thread. Edits hands back a copy, and Count tallies one
 * kind for one parameter. HostTransport answers a fixed tempo and a stopped state.
 */
#include "tools/aaxhost/HostController.h"

namespace aaxhost {

std::vector<HostController::Edit> HostController::Edits() const {
  std::lock_guard<std::mutex> lock(mLock);
  // A copy taken under the lock, so a caller can read it while the instance keeps recording.
  return mEdits;
}

int HostController::Count(Edit::Kind kind, std::int32_t id) const {
  int count = 0;
  // Counts over that copy; e.g. touch 3, value 3, touch 3 gives Count(kTouch, 3) == 2.
  for (const Edit& edit : Edits()) count += edit.kind == kind && edit.id == id ? 1 : 0;
  return count;
}

void HostController::Record(Edit::Kind kind, std::int32_t id, double value) {
  std::lock_guard<std::mutex> lock(mLock);
  mEdits.push_back(Edit{kind, id, value});
}

AAX_Result HostController::GetSampleRate(double* sampleRate) {
  *sampleRate = mSampleRate;
  return kAAX_Success;
}

AAX_Result HostController::GetMaxFramesPerRender(std::int32_t* frames) {
  *frames = mMaxFrames;
  return kAAX_Success;
}

AAX_Result HostController::GetInputStemFormat(AAX_EStemFormat* format) {
  *format = mInput;
  return kAAX_Success;
}

AAX_Result HostController::GetOutputStemFormat(AAX_EStemFormat* format) {
  *format = mOutput;
  return kAAX_Success;
}

AAX_Result HostController::TouchParameter(std::int32_t id) {
  Record(Edit::Kind::kTouch, id, 0.0);
  return kAAX_Success;
}

AAX_Result HostController::SetParameterFromInstance(std::int32_t id, double normalized) {
  Record(Edit::Kind::kValue, id, normalized);
  return kAAX_Success;
}

AAX_Result HostController::ReleaseParameter(std::int32_t id) {
  Record(Edit::Kind::kRelease, id, 0.0);
  return kAAX_Success;
}

AAX_Result HostTransport::GetTempo(double* beatsPerMinute) {
  *beatsPerMinute = 120.0;
  return kAAX_Success;
}

AAX_Result HostTransport::IsPlaying(bool* playing) {
  *playing = false;
  return kAAX_Success;
}

}  // namespace aaxhost
