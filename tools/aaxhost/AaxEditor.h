#pragma once

#include <chrono>
#include <functional>
#include <memory>

#include "platform/aax/AAX_IEffectGUI.h"
#include "tools/aaxhost/HostDescription.h"
#include "tools/vst3host/HostWindow.h"

namespace aaxhost {

// An instance's editor as an AAX host opens it: the create-GUI procedure,
// Initialize with the instance's parameters, a host window of the view's
// size, the view opened in it. The host then serves the view: its
// descriptor when readable, its timer at its frame rate. Closing deletes the
// view and releases the editor, which must happen before the instance goes.
class AaxEditor {
 public:
  // Throws HostError when the effect has no create-GUI procedure, it gives
  // no editor, the editor refuses the instance, there is no display, or the
  // view does not open.
  AaxEditor(const HostEffectDescriptor& effect, AAX_IEffectParameters* parameters);
  ~AaxEditor();
  AaxEditor(const AaxEditor&) = delete;
  AaxEditor& operator=(const AaxEditor&) = delete;

  AAX_IEffectGUI* Gui() const { return mGui; }
  vst3host::HostWindow& Window() { return *mWindow; }

  // Serves the view until done holds (checked between rounds) or timeout
  // passes; answers done's last answer.
  bool RunUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout);
  void RunFor(std::chrono::milliseconds duration) {
    RunUntil([] { return false; }, duration);
  }

 private:
  void Close();

  AAX_IEffectGUI* mGui = nullptr;
  bool mOpen = false;
  std::unique_ptr<vst3host::HostWindow> mWindow;
};

}  // namespace aaxhost
