#pragma once

#include <chrono>
#include <functional>
#include <memory>

#include "platform/rtas/IProcessGroup.h"
#include "tools/vst3host/HostWindow.h"

namespace rtashost {

// A process's editor as an RTAS host opens it: the custom view of the
// registered name made by the group, attached to the process, opened in a
// host window of its size and served by the host's UI loop. Closing closes
// and releases the view, which must happen before the process goes.
class RtasEditor {
 public:
  // Throws HostError when the group makes no such view, the view refuses
  // the process, there is no display, or the view does not open.
  RtasEditor(IProcessGroup* pGroup, const char* viewName, CEffectProcess* pProcess);
  ~RtasEditor();
  RtasEditor(const RtasEditor&) = delete;
  RtasEditor& operator=(const RtasEditor&) = delete;

  CCustomView* View() const { return mView; }
  vst3host::HostWindow& Window() { return *mWindow; }

  bool RunUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout);
  void RunFor(std::chrono::milliseconds duration) {
    RunUntil([] { return false; }, duration);
  }

 private:
  void Close();

  CCustomView* mView = nullptr;
  bool mOpen = false;
  std::unique_ptr<vst3host::HostWindow> mWindow;
};

}  // namespace rtashost
