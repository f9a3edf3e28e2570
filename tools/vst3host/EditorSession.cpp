/*
 * Opens a plug-in's editor view in a host window and closes it again; the constructor runs the
 * setup steps in order and throws HostError at the first one that fails, and Close undoes only the
 * steps that took place.
 */
#include "tools/vst3host/EditorSession.h"

#include <cstdint>

#include "tools/vst3host/HostError.h"

using namespace Steinberg;

namespace vst3host {

EditorSession::EditorSession(PluginInstance& instance, RunLoop& runLoop) {
  mView = InterfacePtr<IPlugView>::Adopt(instance.Controller()->createView(Vst::kEditor));
  if (!mView) throw HostError("the plug-in has no editor");
  if (mView->isPlatformTypeSupported(kPlatformTypeX11EmbedWindowID) != kResultTrue) {
    throw HostError("the editor cannot live in an X11 window");
  }
  if (mView->getSize(&mSize) != kResultTrue || mSize.getWidth() < 1 || mSize.getHeight() < 1) {
    throw HostError("the editor reports no size");
  }
  mView->canResize();
  mWindow = std::make_unique<HostWindow>(mSize.getWidth(), mSize.getHeight(), "vst3host editor");
  // The frame's resize callback resizes mWindow, so the window must exist before the frame is
  // made.
  mFrame = std::make_unique<PlugFrame>(
      &runLoop, [this](int width, int height) { mWindow->Resize(width, height); });
  mView->setFrame(mFrame.get());
  void* parent = reinterpret_cast<void*>(static_cast<uintptr_t>(mWindow->Id()));
  if (mView->attached(parent, kPlatformTypeX11EmbedWindowID) != kResultOk) {
    // A throwing constructor never runs the destructor, so Close is called first to detach the
    // frame and release the view.
    Close();
    throw HostError("the editor refuses to attach to the host window");
  }
  mAttached = true;
}

EditorSession::~EditorSession() { Close(); }

void EditorSession::Close() {
  if (mView) {
    mView->setFrame(nullptr);
    if (mAttached) mView->removed();
    mAttached = false;
    mView.Reset();
  }
  mFrame.reset();
  mWindow.reset();
}

}  // namespace vst3host
