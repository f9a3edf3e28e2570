/*
 * Gathers one block's parameter changes into a fixed pool of queues made in the constructor, of
 * which the first mCount are in use, in the order their ids were first added. addParameterData
 * either returns the queue that already holds an id or hands out the next free one, and Add
 * appends one point through it. Clear only lowers mCount, so the queues are reused and never
 * freed.
 */
#include "tools/vst3host/ParameterChanges.h"

#include "tools/vst3host/HostUid.h"

using namespace Steinberg;

namespace vst3host {

// maxParameters queues are made here and never again; with zero or fewer, every new id is refused.
ParameterChanges::ParameterChanges(int maxParameters, int maxPointsPerParameter) {
  for (int i = 0; i < maxParameters; ++i) {
    mQueues.push_back(std::make_unique<ParamValueQueue>(maxPointsPerParameter));
  }
}

bool ParameterChanges::Add(Vst::ParamID id, Vst::ParamValue value, int32 sampleOffset) {
  int32 index = 0;
  Vst::IParamValueQueue* pQueue = addParameterData(id, index);
  int32 point = 0;
  return pQueue && pQueue->addPoint(sampleOffset, value, point) == kResultOk;
}

tresult ParameterChanges::queryInterface(const TUID queryIid, void** obj) {
  if (!obj) return kInvalidArgument;
  if (UidEquals(queryIid, FUnknown::iid) || UidEquals(queryIid, Vst::IParameterChanges::iid)) {
    *obj = static_cast<Vst::IParameterChanges*>(this);
    return kResultOk;
  }
  *obj = nullptr;
  return kNoInterface;
}

Vst::IParamValueQueue* ParameterChanges::getParameterData(int32 index) {
  if (index < 0 || index >= mCount) return nullptr;
  return mQueues[static_cast<size_t>(index)].get();
}

Vst::IParamValueQueue* ParameterChanges::addParameterData(const Vst::ParamID& id, int32& index) {
  // A linear search: an id already added in this block gets its own queue back, so all of its
  // points collect in one queue.
  for (int32 i = 0; i < mCount; ++i) {
    if (mQueues[static_cast<size_t>(i)]->getParameterId() == id) {
      index = i;
      return mQueues[static_cast<size_t>(i)].get();
    }
  }
  if (mCount >= static_cast<int32>(mQueues.size())) return nullptr;
  index = mCount++;
  ParamValueQueue* pQueue = mQueues[static_cast<size_t>(index)].get();
  // A reused queue may still carry an earlier block's id and points, so Reset(id) runs before it
  // is handed out.
  pQueue->Reset(id);
  return pQueue;
}

}  // namespace vst3host
