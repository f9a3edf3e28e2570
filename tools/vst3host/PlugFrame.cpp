/*
 * Answers a plug-in view's calls to its host frame. queryInterface hands out the frame itself with
 * a new reference, or passes a run-loop request on to the run loop given at construction.
 * resizeView counts each valid request, resizes the host window through the callback and then
 * calls onSize, unless the view already reports the new size.
 */
#include "tools/vst3host/PlugFrame.h"

#include "tools/vst3host/HostUid.h"

using namespace Steinberg;

namespace vst3host {

PlugFrame::PlugFrame(Linux::IRunLoop* pRunLoop, ResizeWindow resizeWindow)
    : mRunLoop(pRunLoop), mResizeWindow(std::move(resizeWindow)) {}

tresult PlugFrame::queryInterface(const TUID queryIid, void** obj) {
  if (!obj) return kInvalidArgument;
  *obj = nullptr;
  if (UidEquals(queryIid, FUnknown::iid) || UidEquals(queryIid, IPlugFrame::iid)) {
    *obj = static_cast<IPlugFrame*>(this);
    addRef();
    return kResultOk;
  }
  if (mRunLoop && UidEquals(queryIid, Linux::IRunLoop::iid)) {
    return mRunLoop->queryInterface(queryIid, obj);
  }
  return kNoInterface;
}

tresult PlugFrame::resizeView(IPlugView* view, ViewRect* newSize) {
  // A rect less than one pixel wide or high is refused before anything is counted or resized.
  if (!view || !newSize || newSize->getWidth() < 1 || newSize->getHeight() < 1) {
    return kInvalidArgument;
  }
  ++mResizeCount;
  if (mResizeWindow) mResizeWindow(newSize->getWidth(), newSize->getHeight());
  ViewRect current{};
  // The view still reports its old size until onSize tells it the new one.
  if (view->getSize(&current) == kResultTrue && current.getWidth() == newSize->getWidth() &&
      current.getHeight() == newSize->getHeight()) {
    return kResultTrue;
  }
  return view->onSize(newSize);
}

}  // namespace vst3host
