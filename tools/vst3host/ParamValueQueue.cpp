/*
 * Holds a fixed-capacity list of (sample offset, value) points for one parameter, which Reset
 * names and empties for reuse. Points must come in non-decreasing offset order. A repeat of the
 * last offset replaces that point's value instead of adding a new point.
 */
#include "tools/vst3host/ParamValueQueue.h"

#include "tools/vst3host/HostUid.h"

using namespace Steinberg;

namespace vst3host {

ParamValueQueue::ParamValueQueue(int maxPoints)
    : mPoints(static_cast<size_t>(maxPoints > 0 ? maxPoints : 1)) {}

void ParamValueQueue::Reset(Vst::ParamID id) {
  mId = id;
  // Keeps the storage and only forgets the points.
  mCount = 0;
}

tresult ParamValueQueue::queryInterface(const TUID queryIid, void** obj) {
  if (!obj) return kInvalidArgument;
  if (UidEquals(queryIid, FUnknown::iid) || UidEquals(queryIid, Vst::IParamValueQueue::iid)) {
    *obj = static_cast<Vst::IParamValueQueue*>(this);
    return kResultOk;
  }
  *obj = nullptr;
  return kNoInterface;
}

tresult ParamValueQueue::getPoint(int32 index, int32& sampleOffset, Vst::ParamValue& value) {
  if (index < 0 || index >= mCount) return kInvalidArgument;
  sampleOffset = mPoints[static_cast<size_t>(index)].offset;
  value = mPoints[static_cast<size_t>(index)].value;
  return kResultOk;
}

tresult ParamValueQueue::addPoint(int32 sampleOffset, Vst::ParamValue value, int32& index) {
  if (sampleOffset < 0) return kInvalidArgument;
  if (mCount > 0) {
    Point& last = mPoints[static_cast<size_t>(mCount - 1)];
    if (sampleOffset < last.offset) return kInvalidArgument;
    // For example, with points at 0 and 64, adding 64 again with 0.5 sets point 1 to 0.5 and
    // returns index 1.
    if (sampleOffset == last.offset) {
      last.value = value;
      index = mCount - 1;
      return kResultOk;
    }
  }
  // A new point beyond capacity fails with kOutOfMemory, but the replacement above still works
  // when the queue is full.
  if (mCount >= static_cast<int32>(mPoints.size())) return kOutOfMemory;
  mPoints[static_cast<size_t>(mCount)] = Point{sampleOffset, value};
  index = mCount++;
  return kResultOk;
}

}  // namespace vst3host
