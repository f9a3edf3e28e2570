/*
 * Implements the host object a plug-in is given: queryInterface hands out this same object under
 * each host interface it implements and forwards IRunLoop requests to the run loop, while the
 * handler callbacks append HostEdit entries under a mutex so tests can read, count and clear them
 * from any thread. Group edits and unit selection answer success without recording anything, and
 * requestOpenEditor declines.
 */
#include "tools/vst3host/HostContext.h"

#include "tools/vst3host/HostText.h"
#include "tools/vst3host/HostUid.h"

using namespace Steinberg;

namespace vst3host {

HostContext::HostContext(std::string name) : mName(std::move(name)) {}

tresult HostContext::queryInterface(const TUID queryIid, void** obj) {
  // obj is cleared before matching, so an unknown interface leaves it null.
  if (!obj) return kInvalidArgument;
  *obj = nullptr;
  if (UidEquals(queryIid, FUnknown::iid) || UidEquals(queryIid, Vst::IHostApplication::iid)) {
    *obj = static_cast<Vst::IHostApplication*>(this);
  } else if (UidEquals(queryIid, Vst::IComponentHandler::iid)) {
    *obj = static_cast<Vst::IComponentHandler*>(this);
  } else if (UidEquals(queryIid, Vst::IComponentHandler2::iid)) {
    *obj = static_cast<Vst::IComponentHandler2*>(this);
  } else if (UidEquals(queryIid, Vst::IUnitHandler::iid)) {
    *obj = static_cast<Vst::IUnitHandler*>(this);
  } else if (mRunLoop && UidEquals(queryIid, Linux::IRunLoop::iid)) {
    // The run loop's own queryInterface answers and counts that reference, so this object's count
    // is not raised.
    return mRunLoop->queryInterface(queryIid, obj);
  } else {
    return kNoInterface;
  }
  // Each interface handed out is counted, to be balanced by the caller's release.
  addRef();
  return kResultOk;
}

std::vector<HostEdit> HostContext::Edits() const {
  std::lock_guard<std::mutex> lock(mLock);
  // Returns a copy made under the lock, so the caller can read it while the plug-in keeps
  // recording.
  return mEdits;
}

void HostContext::ClearEdits() {
  std::lock_guard<std::mutex> lock(mLock);
  mEdits.clear();
}

int HostContext::Count(HostEdit::Kind kind, Vst::ParamID id) const {
  std::lock_guard<std::mutex> lock(mLock);
  int count = 0;
  for (const HostEdit& edit : mEdits) {
    // Restart and dirty entries are recorded with id 0, so for them the id argument is ignored;
    // e.g. Count(kRestart, 7) counts every restart.
    const bool anyId = kind == HostEdit::Kind::kRestart || kind == HostEdit::Kind::kDirty;
    if (edit.kind == kind && (anyId || edit.id == id)) ++count;
  }
  return count;
}

void HostContext::Record(const HostEdit& edit) {
  std::lock_guard<std::mutex> lock(mLock);
  mEdits.push_back(edit);
}

tresult HostContext::getName(Vst::String128 name) {
  if (!name) return kInvalidArgument;
  ToUtf16(mName, name, Vst::kString128Units);
  return kResultOk;
}

// Messages and attribute lists serve plug-ins with a separate controller
// that talk to their processor; this host offers none.
tresult HostContext::createInstance(TUID /*cid*/, TUID /*queryIid*/, void** obj) {
  if (obj) *obj = nullptr;
  return kNotImplemented;
}

tresult HostContext::beginEdit(Vst::ParamID id) {
  Record(HostEdit{HostEdit::Kind::kBegin, id});
  return kResultOk;
}

tresult HostContext::performEdit(Vst::ParamID id, Vst::ParamValue valueNormalized) {
  Record(HostEdit{HostEdit::Kind::kPerform, id, valueNormalized});
  return kResultOk;
}

tresult HostContext::endEdit(Vst::ParamID id) {
  Record(HostEdit{HostEdit::Kind::kEnd, id});
  return kResultOk;
}

tresult HostContext::restartComponent(int32 flags) {
  Record(HostEdit{HostEdit::Kind::kRestart, 0, 0.0, flags});
  return kResultOk;
}

tresult HostContext::setDirty(TBool state) {
  // Any nonzero TBool is stored as 1, in the slot restartComponent uses for its flags.
  Record(HostEdit{HostEdit::Kind::kDirty, 0, 0.0, state != 0 ? 1 : 0});
  return kResultOk;
}

tresult HostContext::requestOpenEditor(FIDString /*name*/) { return kResultFalse; }

tresult HostContext::startGroupEdit() { return kResultOk; }

tresult HostContext::finishGroupEdit() { return kResultOk; }

tresult HostContext::notifyUnitSelection(Vst::UnitID /*unitId*/) { return kResultOk; }

tresult HostContext::notifyProgramListChange(Vst::ProgramListID listId, int32 programIndex) {
  Record(HostEdit{HostEdit::Kind::kProgramListChange, static_cast<Vst::ParamID>(listId), 0.0,
                  programIndex});
  return kResultOk;
}

}  // namespace vst3host
