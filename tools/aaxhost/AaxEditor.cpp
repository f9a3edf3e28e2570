#include "tools/aaxhost/AaxEditor.h"

#include <cstdint>

#include "tools/shellhost/ViewLoop.h"
#include "tools/vst3host/HostError.h"

using vst3host::HostError;

namespace aaxhost {

AaxEditor::AaxEditor(const HostEffectDescriptor& effect, AAX_IEffectParameters* parameters) {
  const auto proc = effect.procs.find(kAAX_ProcCreateEffectGUI);
  if (proc == effect.procs.end()) throw HostError("the effect has no create-GUI procedure");
  mGui = reinterpret_cast<AAX_CreateGUIProc>(proc->second)();
  if (!mGui) throw HostError("the create-GUI procedure gave no editor");
  try {
    std::int32_t width = 0, height = 0;
    if (mGui->Initialize(parameters) != kAAX_Success) {
      throw HostError("the editor refuses the instance");
    }
    if (mGui->GetViewSize(&width, &height) != kAAX_Success || width < 1 || height < 1) {
      throw HostError("the editor reports no size");
    }
    mWindow = std::make_unique<vst3host::HostWindow>(width, height, "aaxhost editor");
    void* parent = reinterpret_cast<void*>(static_cast<std::uintptr_t>(mWindow->Id()));
    if (mGui->CreateViewContainer(parent) != kAAX_Success) {
      throw HostError("the editor's view does not open");
    }
    mOpen = true;
  } catch (...) {
    Close();
    throw;
  }
}

AaxEditor::~AaxEditor() { Close(); }

void AaxEditor::Close() {
  if (mGui) {
    if (mOpen) mGui->DeleteViewContainer();
    mGui->Release();
  }
  mGui = nullptr;
  mOpen = false;
  mWindow.reset();
}

bool AaxEditor::RunUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout) {
  shellhost::ViewLoop loop;
  loop.descriptor = [this] { return mGui->GetViewDescriptor(); };
  loop.framesPerSecond = mGui->GetViewFramesPerSecond();
  loop.events = [this] { mGui->OnWindowEvents(); };
  loop.timer = [this] { mGui->OnTimer(); };
  return loop.RunUntil(done, timeout);
}

}  // namespace aaxhost
