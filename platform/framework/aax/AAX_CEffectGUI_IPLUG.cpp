/*
 * Hosts the plug-in's editor for an AAX host by forwarding each view call to mWindow. Initialize
 * binds it to the instance behind the parameters object; after that, the size, open, close and
 * frame-rate calls reach the bound plug-in. The destructor closes any open view before the object
 * count drops.
 */
#include "platform/framework/aax/AAX_CEffectGUI_IPLUG.h"

#include <new>

#include "platform/aax/ACFObjects.h"
#include "platform/framework/aax/AAX_CIPlugParameters.h"
#include "platform/framework/aax/IPlugAAX.h"

AAX_CEffectGUI_IPLUG::AAX_CEffectGUI_IPLUG() { ACFObjectMade(); }

AAX_CEffectGUI_IPLUG::~AAX_CEffectGUI_IPLUG() {
  DeleteViewContainer();
  ACFObjectFreed();
}

AAX_Result AAX_CEffectGUI_IPLUG::Initialize(AAX_IEffectParameters* parameters) {
  auto* pParameters = dynamic_cast<AAX_CIPlugParameters*>(parameters);
  // A failed cast and a failed Bind give the same error code, so the host cannot tell the two
  // apart.
  if (!pParameters || !mWindow.Bind(pParameters->Plug())) return kAAX_ErrorNullObject;
  return kAAX_Success;
}

AAX_Result AAX_CEffectGUI_IPLUG::GetViewSize(std::int32_t* width, std::int32_t* height) {
  if (!mWindow.Plug()) return kAAX_ErrorNotInitialized;
  if (!width || !height) return kAAX_ErrorInvalidArgument;
  mWindow.GetSize(width, height);
  return kAAX_Success;
}

AAX_Result AAX_CEffectGUI_IPLUG::CreateViewContainer(void* parentWindow) {
  if (!mWindow.Plug()) return kAAX_ErrorNotInitialized;
  return mWindow.Open(parentWindow) ? kAAX_Success : kAAX_ErrorNullObject;
}

AAX_Result AAX_CEffectGUI_IPLUG::DeleteViewContainer() {
  mWindow.Close();
  return kAAX_Success;
}

std::int32_t AAX_CEffectGUI_IPLUG::GetViewFramesPerSecond() { return mWindow.FramesPerSecond(); }

AAX_IEffectGUI* CreateEffectGUI() { return new (std::nothrow) AAX_CEffectGUI_IPLUG(); }
