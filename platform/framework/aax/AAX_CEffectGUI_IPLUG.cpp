#include "platform/framework/aax/AAX_CEffectGUI_IPLUG.h"

#include <new>

#include "platform/aax/ACFObjects.h"
#include "platform/framework/aax/AAX_CIPlugParameters.h"
#include "platform/framework/aax/IPlugAAX.h"
#include "platform/framework/editor/IGraphics.h"

AAX_CEffectGUI_IPLUG::AAX_CEffectGUI_IPLUG() { ACFObjectMade(); }

AAX_CEffectGUI_IPLUG::~AAX_CEffectGUI_IPLUG() {
  DeleteViewContainer();
  ACFObjectFreed();
}

void AAX_CEffectGUI_IPLUG::Release() { delete this; }

AAX_Result AAX_CEffectGUI_IPLUG::Initialize(AAX_IEffectParameters* parameters) {
  auto* pParameters = dynamic_cast<AAX_CIPlugParameters*>(parameters);
  if (!pParameters || !pParameters->Plug()->GetGUI()) return kAAX_ErrorNullObject;
  DeleteViewContainer();
  mPlug = pParameters->Plug();
  return kAAX_Success;
}

AAX_Result AAX_CEffectGUI_IPLUG::GetViewSize(std::int32_t* width, std::int32_t* height) {
  if (!mPlug) return kAAX_ErrorNotInitialized;
  if (!width || !height) return kAAX_ErrorInvalidArgument;
  *width = mPlug->GetGUI()->Width();
  *height = mPlug->GetGUI()->Height();
  return kAAX_Success;
}

AAX_Result AAX_CEffectGUI_IPLUG::CreateViewContainer(void* parentWindow) {
  if (!mPlug) return kAAX_ErrorNotInitialized;
  if (!mPlug->GetGUI()->OpenWindow(parentWindow)) return kAAX_ErrorNullObject;
  mOpen = true;
  mPlug->OnGUIOpen();
  return kAAX_Success;
}

AAX_Result AAX_CEffectGUI_IPLUG::DeleteViewContainer() {
  if (!mOpen) return kAAX_Success;
  mPlug->GetGUI()->CloseWindow();
  mOpen = false;
  mPlug->OnGUIClose();
  return kAAX_Success;
}

std::int32_t AAX_CEffectGUI_IPLUG::GetViewDescriptor() {
  return mOpen ? mPlug->GetGUI()->GetWindowFd() : -1;
}

std::int32_t AAX_CEffectGUI_IPLUG::GetViewFramesPerSecond() {
  return mPlug ? mPlug->GetGUI()->FPS() : IGraphics::kDefaultFPS;
}

void AAX_CEffectGUI_IPLUG::OnWindowEvents() {
  if (mOpen) mPlug->GetGUI()->OnWindowEvents();
}

void AAX_CEffectGUI_IPLUG::OnTimer() {
  if (mOpen) mPlug->GetGUI()->OnWindowTimer();
}

AAX_IEffectGUI* CreateEffectGUI() { return new (std::nothrow) AAX_CEffectGUI_IPLUG(); }
