/*
 * Forwards the RTAS host's view calls to the editor window this class inherits. Attaching binds
 * that window to the process's plug-in, and the window then answers for size, open, close and
 * frame rate. Attaching must succeed first, since GetViewSize fails while the window has no
 * plug-in.
 */
#include "platform/framework/rtas/IPlugDigiView.h"

#include "platform/framework/editor/IGraphics.h"
#include "platform/framework/rtas/IPlugProcess.h"
#include "platform/framework/rtas/IPlugRTAS.h"

std::string IPlugDigiView::sModuleHandle;

ComponentResult IPlugDigiView::AttachProcess(CEffectProcess* process) {
  auto* pProcess = dynamic_cast<IPlugProcess*>(process);
  if (!pProcess || !mWindow.Bind(pProcess->Plug())) return kRTASFailure;
  IGraphics* pGraphics = pProcess->Plug()->GetGUI();
  // A surface whose resource path is still empty takes the module handle, so it loads its pictures
  // from the module's folder.
  if (pGraphics->GetResourcePath().empty()) pGraphics->SetResourcePath(sModuleHandle);
  return kRTASSuccess;
}

ComponentResult IPlugDigiView::GetViewSize(std::int32_t* width, std::int32_t* height) {
  if (!mWindow.Plug() || !width || !height) return kRTASFailure;
  mWindow.GetSize(width, height);
  return kRTASSuccess;
}

ComponentResult IPlugDigiView::Open(void* parentWindow) {
  return mWindow.Open(parentWindow) ? kRTASSuccess : kRTASFailure;
}

void IPlugDigiView::Close() { mWindow.Close(); }

std::int32_t IPlugDigiView::GetFramesPerSecond() { return mWindow.FramesPerSecond(); }
