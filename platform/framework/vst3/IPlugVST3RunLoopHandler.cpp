/*
 * Forwards the host run loop's calls to the view it was made for. A ready file descriptor becomes
 * the view's window-event step and a timer tick its timer step. Both do nothing once the view has
 * detached it. The last release, whether the view's or the host's, deletes it.
 */
#include "platform/framework/vst3/IPlugVST3RunLoopHandler.h"

#include "platform/framework/vst3/IPlugVST3View.h"

using namespace Steinberg;

tresult IPlugVST3RunLoopHandler::queryInterface(const TUID queryIid, void** obj) {
  if (!obj) return kInvalidArgument;
  void* pInterface = nullptr;
  if (SameUid(queryIid, FUnknown::iid) || SameUid(queryIid, Linux::IEventHandler::iid)) {
    pInterface = static_cast<Linux::IEventHandler*>(this);
  } else if (SameUid(queryIid, Linux::ITimerHandler::iid)) {
    pInterface = static_cast<Linux::ITimerHandler*>(this);
  }
  *obj = pInterface;
  if (!pInterface) return kNoInterface;
  addRef();
  return kResultOk;
}

uint32 IPlugVST3RunLoopHandler::addRef() { return ++mRefCount; }

uint32 IPlugVST3RunLoopHandler::release() {
  const uint32 count = --mRefCount;
  if (count == 0) delete this;
  return count;
}

void IPlugVST3RunLoopHandler::onFDIsSet(Linux::FileDescriptor /*fd*/) {
  if (mView) mView->OnWindowEvents();
}

void IPlugVST3RunLoopHandler::onTimer() {
  if (mView) mView->OnTimer();
}
