#pragma once

#include <memory>

#include "platform/vst3/IPlugView.h"
#include "tools/vst3host/HostWindow.h"
#include "tools/vst3host/InterfacePtr.h"
#include "tools/vst3host/PlugFrame.h"
#include "tools/vst3host/PluginInstance.h"
#include "tools/vst3host/RunLoop.h"

namespace vst3host {

// A plug-in's editor open in a top-level window of the host's, as Linux
// hosts open it: createView("editor"), the platform type asked, getSize
// before anything else, a window of that size, setFrame with a frame that
// answers for the run loop, attached with the window's XID. Closing does
// setFrame(null), removed() and the last release. The editor then lives on
// what the run loop serves; run it for the editor to draw and react.
class EditorSession {
 public:
  // Throws HostError when the plug-in has no editor, does not embed in X11
  // windows, or refuses to attach, and when there is no display.
  EditorSession(PluginInstance& instance, RunLoop& runLoop);
  ~EditorSession();
  EditorSession(const EditorSession&) = delete;
  EditorSession& operator=(const EditorSession&) = delete;

  Steinberg::IPlugView* View() const { return mView.get(); }
  HostWindow& Window() { return *mWindow; }
  const PlugFrame& Frame() const { return *mFrame; }
  // The editor's size as it reported it before attaching.
  const Steinberg::ViewRect& Size() const { return mSize; }

 private:
  void Close();

  InterfacePtr<Steinberg::IPlugView> mView;
  Steinberg::ViewRect mSize{};
  std::unique_ptr<HostWindow> mWindow;
  std::unique_ptr<PlugFrame> mFrame;
  bool mAttached = false;
};

}  // namespace vst3host
