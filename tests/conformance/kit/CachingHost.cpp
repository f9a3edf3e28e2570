/*
 * Mimics a host that mirrors parameter values in a cache of its own, using two locks. mProcessLock
 * is taken by preset loads, blocks and rereads. mDataLock guards the cache, the queued changes and
 * the noted hangs. Thread-local flags record whether the current thread holds the process lock, so
 * a second take on that thread is noted in mHangs instead of locking. Controller calls are made
 * with mDataLock released, because the controller may call back into performEdit or
 * restartComponent, which take it.
 */
#include "tests/conformance/kit/CachingHost.h"

using namespace Steinberg;

namespace {

// Whether this thread holds a host's process lock, and whether it is the
// host's audio thread, where callbacks take no lock.
thread_local bool tHoldsProcessLock = false;
// Once Process sets this, it stays set for that thread, whose later restartComponent calls reread
// without locking.
thread_local bool tAudioThread = false;

}  // namespace

CachingHost::CachingHost(vst3host::PluginInstance& plug, vst3host::HostContext& usualHandler)
    : vst3host::HostContext("caching host"), mPlug(plug), mUsualHandler(usualHandler) {
  for (const vst3host::ParameterRecord& param : mPlug.Parameters()) {
    mIds.push_back(param.id);
    const double value = mPlug.Controller()->getParamNormalized(param.id);
    // The cache starts from the controller's values, none marked for push-back.
    mValues[param.id] = Value{value, value, false};
  }
  mPlug.Controller()->setComponentHandler(static_cast<Vst::IComponentHandler*>(this));
}

CachingHost::~CachingHost() {
  mPlug.Controller()->setComponentHandler(static_cast<Vst::IComponentHandler*>(&mUsualHandler));
}

bool CachingHost::LockProcess(const char* callback) {
  // std::mutex is not recursive, so a second lock on the same thread would hang; the callback is
  // noted instead.
  if (tHoldsProcessLock) {
    std::lock_guard<std::mutex> lock(mDataLock);
    mHangs.push_back(callback);
    return false;
  }
  mProcessLock.lock();
  tHoldsProcessLock = true;
  return true;
}

void CachingHost::UnlockProcess() {
  tHoldsProcessLock = false;
  mProcessLock.unlock();
}

void CachingHost::Queue(Vst::ParamID id, double normalized) {
  std::lock_guard<std::mutex> lock(mDataLock);
  mQueued[id] = normalized;
}

void CachingHost::LoadPreset(int preset) {
  Vst::IEditController* pController = mPlug.Controller();
  const auto id = static_cast<Vst::ParamID>(0x70727374);  // 'prst'
  // The program parameter is set while the process lock is held, so a restartComponent it triggers
  // on this thread finds the lock taken and is noted as a hang.
  if (!LockProcess("LoadPreset")) return;
  const double normalized = pController->plainParamToNormalized(id, preset);
  Queue(id, normalized);
  {
    std::lock_guard<std::mutex> lock(mDataLock);
    mValues[id].cached = normalized;
    mValues[id].shown = normalized;
  }
  pController->setParamNormalized(id, normalized);
  UnlockProcess();
}

double CachingHost::Control(Vst::ParamID id) {
  double pushed = 0.0;
  {
    std::lock_guard<std::mutex> lock(mDataLock);
    Value& value = mValues[id];
    // An unmarked value is returned as shown, without touching the controller.
    if (!value.pushBack) return value.shown;
    value.pushBack = false;
    pushed = value.cached;
  }
  // Pushed with the data lock released. A callback from the controller may change shown, so it is
  // read again.
  mPlug.Controller()->setParamNormalized(id, pushed);
  std::lock_guard<std::mutex> lock(mDataLock);
  return mValues[id].shown;
}

std::vector<Vst::ParamID> CachingHost::Differing(const std::map<Vst::ParamID, double>& expected) {
  std::vector<Vst::ParamID> differing;
  for (const auto& [id, value] : expected) {
    // Values are compared exactly, so a round trip that changes the last bit counts as differing.
    if (Control(id) != value || mPlug.Controller()->getParamNormalized(id) != value) {
      differing.push_back(id);
    }
  }
  return differing;
}

std::vector<std::string> CachingHost::Hangs() const {
  std::lock_guard<std::mutex> lock(mDataLock);
  return mHangs;
}

bool CachingHost::ChangesQueued() const {
  std::lock_guard<std::mutex> lock(mDataLock);
  return !mQueued.empty();
}

tresult CachingHost::Process(vst3host::ProcessBuffers& buffers, int frames) {
  tAudioThread = true;
  if (!LockProcess("process")) return kResultFalse;
  {
    std::lock_guard<std::mutex> lock(mDataLock);
    // Queued changes go into this block and are cleared, so each reaches one block only.
    for (const auto& [id, value] : mQueued) buffers.InputChanges().Add(id, value);
    mQueued.clear();
  }
  const tresult result = buffers.Process(mPlug.Processor(), frames);
  Vst::IParameterChanges& changes = buffers.OutputChanges();
  {
    std::lock_guard<std::mutex> lock(mDataLock);
    for (int32 i = 0; i < changes.getParameterCount(); ++i) {
      Vst::IParamValueQueue* pQueue = changes.getParameterData(i);
      const int32 points = pQueue ? pQueue->getPointCount() : 0;
      int32 offset = 0;
      double value = 0.0;
      // Only the last point of each output queue counts; queues without points are skipped.
      if (points < 1 || pQueue->getPoint(points - 1, offset, value) != kResultOk) continue;
      Value& entry = mValues[pQueue->getParameterId()];
      entry.cached = value;
      entry.pushBack = true;
    }
  }
  UnlockProcess();
  return result;
}

tresult CachingHost::performEdit(Vst::ParamID id, Vst::ParamValue valueNormalized) {
  {
    std::lock_guard<std::mutex> lock(mDataLock);
    mValues[id].cached = valueNormalized;
    mValues[id].shown = valueNormalized;
  }
  return HostContext::performEdit(id, valueNormalized);
}

tresult CachingHost::restartComponent(int32 flags) {
  if (flags & Vst::kParamValuesChanged) {
    // On the audio thread Process already holds the lock. Elsewhere, a failed LockProcess skips
    // the reread.
    if (tAudioThread) {
      RereadValues();
    } else if (LockProcess("restartComponent")) {
      RereadValues();
      UnlockProcess();
    }
  }
  return HostContext::restartComponent(flags);
}

void CachingHost::RereadValues() {
  Vst::IEditController* pController = mPlug.Controller();
  for (Vst::ParamID id : mIds) {
    const double value = pController->getParamNormalized(id);
    {
      std::lock_guard<std::mutex> lock(mDataLock);
      Value& entry = mValues[id];
      // A value equal to the cache is neither queued nor set again, so a reread that finds the
      // cache current makes no controller calls.
      if (entry.cached == value) continue;
      entry.cached = value;
      entry.shown = value;
      mQueued[id] = value;
    }
    // The control took the new value: it sets it on the controller.
    pController->setParamNormalized(id, value);
  }
}
