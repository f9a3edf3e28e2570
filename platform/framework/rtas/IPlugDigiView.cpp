#include "platform/framework/rtas/IPlugDigiView.h"

#include "platform/framework/editor/IGraphics.h"
#include "platform/framework/rtas/IPlugProcess.h"
#include "platform/framework/rtas/IPlugRTAS.h"

std::string IPlugDigiView::sModuleHandle;

IPlugDigiView::~IPlugDigiView() { Close(); }

void IPlugDigiView::Release() { delete this; }

ComponentResult IPlugDigiView::AttachProcess(CEffectProcess* process) {
  auto* pProcess = dynamic_cast<IPlugProcess*>(process);
  if (!pProcess || !pProcess->Plug() || !pProcess->Plug()->GetGUI()) return kRTASFailure;
  Close();
  mPlug = pProcess->Plug();
  IGraphics* pGraphics = mPlug->GetGUI();
  if (pGraphics->GetResourcePath().empty()) pGraphics->SetResourcePath(sModuleHandle);
  return kRTASSuccess;
}

ComponentResult IPlugDigiView::GetViewSize(std::int32_t* width, std::int32_t* height) {
  if (!mPlug || !width || !height) return kRTASFailure;
  *width = mPlug->GetGUI()->Width();
  *height = mPlug->GetGUI()->Height();
  return kRTASSuccess;
}

ComponentResult IPlugDigiView::Open(void* parentWindow) {
  if (!mPlug || !mPlug->GetGUI()->OpenWindow(parentWindow)) return kRTASFailure;
  mOpen = true;
  mPlug->OnGUIOpen();
  return kRTASSuccess;
}

void IPlugDigiView::Close() {
  if (!mOpen) return;
  mPlug->GetGUI()->CloseWindow();
  mOpen = false;
  mPlug->OnGUIClose();
}

std::int32_t IPlugDigiView::GetViewDescriptor() {
  return mOpen ? mPlug->GetGUI()->GetWindowFd() : -1;
}

std::int32_t IPlugDigiView::GetFramesPerSecond() {
  return mPlug ? mPlug->GetGUI()->FPS() : IGraphics::kDefaultFPS;
}

void IPlugDigiView::OnWindowEvents() {
  if (mOpen) mPlug->GetGUI()->OnWindowEvents();
}

void IPlugDigiView::OnTimer() {
  if (mOpen) mPlug->GetGUI()->OnWindowTimer();
}
