#include "tools/rtashost/RtasEditor.h"

#include <cstdint>

#include "tools/shellhost/ViewLoop.h"
#include "tools/vst3host/HostError.h"

using vst3host::HostError;

namespace rtashost {

RtasEditor::RtasEditor(IProcessGroup* pGroup, const char* viewName, CEffectProcess* pProcess) {
  if (pGroup->CreateCustomView(viewName, &mView) != kRTASSuccess || !mView) {
    throw HostError(std::string("the group makes no view ") + viewName);
  }
  try {
    std::int32_t width = 0, height = 0;
    if (mView->AttachProcess(pProcess) != kRTASSuccess) {
      throw HostError("the view refuses the process");
    }
    if (mView->GetViewSize(&width, &height) != kRTASSuccess || width < 1 || height < 1) {
      throw HostError("the view reports no size");
    }
    mWindow = std::make_unique<vst3host::HostWindow>(width, height, "rtashost editor");
    void* parent = reinterpret_cast<void*>(static_cast<std::uintptr_t>(mWindow->Id()));
    if (mView->Open(parent) != kRTASSuccess) throw HostError("the view does not open");
    mOpen = true;
  } catch (...) {
    Close();
    throw;
  }
}

RtasEditor::~RtasEditor() { Close(); }

void RtasEditor::Close() {
  if (mView) {
    if (mOpen) mView->Close();
    mView->Release();
  }
  mView = nullptr;
  mOpen = false;
  mWindow.reset();
}

bool RtasEditor::RunUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout) {
  shellhost::ViewLoop loop;
  loop.descriptor = [this] { return mView->GetViewDescriptor(); };
  loop.framesPerSecond = mView->GetFramesPerSecond();
  loop.events = [this] { mView->OnWindowEvents(); };
  loop.timer = [this] { mView->OnTimer(); };
  return loop.RunUntil(done, timeout);
}

}  // namespace rtashost
