/*
 * Stands in for a host that locks around its calls into the plug-in, without ever blocking. A
 * thread-local depth counter marks when this thread is inside Call. Each handler callback checks
 * that counter and records its own name, where a real host would hang. mShown holds the value the
 * host would display for each parameter. It is fed by the first read, by edits, by block output
 * changes and by rereads. mLock guards mShown and the callback list, and it is never held across a
 * call into the plug-in.
 */
#include "tests/conformance/kit/LockHoldingHost.h"

using namespace Steinberg;

namespace {

// How deep this thread is in the host's calls into the plug-in: where the
// real host holds its lock.
thread_local int tCallDepth = 0;

// For its lifetime it counts one level of call on the thread that made it, so the depth drops
// again even if the wrapped call throws. Copying is deleted so that no copy can decrement twice.
class CallScope {
 public:
  CallScope() { ++tCallDepth; }
  ~CallScope() { --tCallDepth; }
  CallScope(const CallScope&) = delete;
  CallScope& operator=(const CallScope&) = delete;
};

}  // namespace

LockHoldingHost::LockHoldingHost(vst3host::PluginInstance& plug,
                                 vst3host::HostContext& usualHandler)
    : vst3host::HostContext("lock-holding host"), mPlug(plug), mUsualHandler(usualHandler) {
  // The ids are collected once here, and every later read and check walks only this list.
  for (const vst3host::ParameterRecord& param : mPlug.Parameters()) mIds.push_back(param.id);
  // Installing the handler is itself a host call, so a callback the plug-in makes from inside
  // setComponentHandler is noted.
  Call([&] {
    mPlug.Controller()->setComponentHandler(static_cast<Vst::IComponentHandler*>(this));
  });
  ReadEveryValue();
}

LockHoldingHost::~LockHoldingHost() {
  // Restoring the handler also runs as a call, so a callback made during the swap still counts as
  // inside one.
  Call([&] {
    mPlug.Controller()->setComponentHandler(static_cast<Vst::IComponentHandler*>(&mUsualHandler));
  });
}

void LockHoldingHost::Call(const std::function<void()>& call) {
  const CallScope scope;
  call();
}

tresult LockHoldingHost::Process(vst3host::ProcessBuffers& buffers, int frames) {
  tresult result = kResultOk;
  Call([&] { result = buffers.Process(mPlug.Processor(), frames); });
  // Output changes are taken after the call has returned and outside its scope, once the block is
  // done.
  TakeOutputChanges(buffers.OutputChanges());
  return result;
}

void LockHoldingHost::ReadEveryValue() {
  for (Vst::ParamID id : mIds) {
    double value = 0.0;
    Call([&] { value = mPlug.Controller()->getParamNormalized(id); });
    Show(id, value);
  }
}

std::vector<Vst::ParamID> LockHoldingHost::ValuesShownWrong() {
  std::vector<Vst::ParamID> wrong;
  for (Vst::ParamID id : mIds) {
    double held = 0.0;
    Call([&] { held = mPlug.Controller()->getParamNormalized(id); });
    // The lock is taken only after the read returns. A performEdit raised inside
    // getParamNormalized calls Show, which takes mLock, and this std::mutex is not recursive.
    // mShown[id] inserts 0.0 for an id that was never shown, and the comparison is exact.
    std::lock_guard<std::mutex> lock(mLock);
    if (mShown[id] != held) wrong.push_back(id);
  }
  return wrong;
}

std::vector<std::string> LockHoldingHost::CallbacksInsideCalls() const {
  std::lock_guard<std::mutex> lock(mLock);
  // Returns a copy taken under the lock, so the caller can read it while callbacks keep arriving.
  return mInsideCalls;
}

void LockHoldingHost::Callback(const char* name) {
  // Only callbacks on a thread that is currently inside Call are noted. One from another thread,
  // or one made after the call returned, sees depth zero and is ignored.
  if (tCallDepth == 0) return;
  std::lock_guard<std::mutex> lock(mLock);
  mInsideCalls.push_back(name);
}

void LockHoldingHost::Show(Vst::ParamID id, double normalized) {
  std::lock_guard<std::mutex> lock(mLock);
  mShown[id] = normalized;
}

// The last point of each queue is where the block left the parameter.
void LockHoldingHost::TakeOutputChanges(Vst::IParameterChanges& changes) {
  for (int32 i = 0; i < changes.getParameterCount(); ++i) {
    Vst::IParamValueQueue* pQueue = changes.getParameterData(i);
    // A null queue counts as empty and is skipped.
    const int32 points = pQueue ? pQueue->getPointCount() : 0;
    int32 offset = 0;
    double value = 0.0;
    // For example, points at offsets 0, 64 and 200 with values 0.2, 0.4 and 0.7 show 0.7. A
    // failing getPoint leaves the shown value as it was.
    if (points > 0 && pQueue->getPoint(points - 1, offset, value) == kResultOk) {
      Show(pQueue->getParameterId(), value);
    }
  }
}

tresult LockHoldingHost::beginEdit(Vst::ParamID id) {
  Callback("beginEdit");
  return HostContext::beginEdit(id);
}

tresult LockHoldingHost::performEdit(Vst::ParamID id, Vst::ParamValue valueNormalized) {
  Callback("performEdit");
  Show(id, valueNormalized);
  return HostContext::performEdit(id, valueNormalized);
}

tresult LockHoldingHost::endEdit(Vst::ParamID id) {
  Callback("endEdit");
  return HostContext::endEdit(id);
}

tresult LockHoldingHost::restartComponent(int32 flags) {
  Callback("restartComponent");
  // Only kParamValuesChanged triggers a reread. When the request comes from inside a call, the
  // reread nests further calls at depth two.
  if (flags & Vst::kParamValuesChanged) ReadEveryValue();
  return HostContext::restartComponent(flags);
}

tresult LockHoldingHost::setDirty(TBool state) {
  Callback("setDirty");
  return HostContext::setDirty(state);
}

tresult LockHoldingHost::requestOpenEditor(FIDString name) {
  Callback("requestOpenEditor");
  return HostContext::requestOpenEditor(name);
}

tresult LockHoldingHost::startGroupEdit() {
  Callback("startGroupEdit");
  return HostContext::startGroupEdit();
}

tresult LockHoldingHost::finishGroupEdit() {
  Callback("finishGroupEdit");
  return HostContext::finishGroupEdit();
}

tresult LockHoldingHost::notifyUnitSelection(Vst::UnitID unitId) {
  Callback("notifyUnitSelection");
  return HostContext::notifyUnitSelection(unitId);
}

tresult LockHoldingHost::notifyProgramListChange(Vst::ProgramListID listId, int32 programIndex) {
  Callback("notifyProgramListChange");
  return HostContext::notifyProgramListChange(listId, programIndex);
}
