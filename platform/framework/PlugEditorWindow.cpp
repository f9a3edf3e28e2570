/*
 * Drives the bound plug-in's editor surface. Bind picks the plug-in, Open and Close show and hide
 * the surface and call OnGUIOpen and OnGUIClose, and the run-loop calls reach the surface only
 * while the window is open.
 */
#include "platform/framework/PlugEditorWindow.h"

#include "platform/framework/IPlugBase.h"
#include "platform/framework/editor/IGraphics.h"

bool PlugEditorWindow::Bind(IPlugBase* pPlug) {
  if (!pPlug || !pPlug->GetGUI()) return false;
  // Closing first gives the former plug-in its OnGUIClose before the new one is bound.
  Close();
  mPlug = pPlug;
  return true;
}

void PlugEditorWindow::GetSize(std::int32_t* width, std::int32_t* height) const {
  *width = mPlug->GetGUI()->Width();
  *height = mPlug->GetGUI()->Height();
}

bool PlugEditorWindow::Open(void* parentWindow) {
  if (!mPlug || !mPlug->GetGUI()->OpenWindow(parentWindow)) return false;
  mOpen = true;
  mPlug->OnGUIOpen();
  return true;
}

void PlugEditorWindow::Close() {
  if (!mOpen) return;
  mPlug->GetGUI()->CloseWindow();
  mOpen = false;
  mPlug->OnGUIClose();
}

std::int32_t PlugEditorWindow::Descriptor() const {
  return mOpen ? mPlug->GetGUI()->GetWindowFd() : -1;
}

std::int32_t PlugEditorWindow::FramesPerSecond() const {
  return mPlug ? mPlug->GetGUI()->FPS() : IGraphics::kDefaultFPS;
}

void PlugEditorWindow::OnWindowEvents() {
  if (mOpen) mPlug->GetGUI()->OnWindowEvents();
}

void PlugEditorWindow::OnTimer() {
  if (mOpen) mPlug->GetGUI()->OnWindowTimer();
}
