/*
 * Makes the pieces the RTAS library asks for. Each creator uses nothrow new, so a failed
 * allocation gives null instead of throwing. The process is built with the plug-in's code and
 * handed back through its CEffectProcess base.
 */
#include "shells/rtas/PlugInCreators.h"

#include <new>

#include "platform/framework/rtas/IPlugDigiView.h"
#include "platform/framework/rtas/IPlugProcessRTAS.h"
#include "platform/rtas/PlugInEntry.h"
#include "plugin/BrivoxAxebench.h"
#include "plugin/MakePlug.h"
#include "plugin/PlugIdentity.h"
#include "shells/rtas/IPlugGroup.h"

CEffectGroup* CreatePlugInGroup() { return new (std::nothrow) IPlugGroup(); }

CEffectProcess* CreateRTASProcess(void* /*context*/) {
  auto* pProcess = new (std::nothrow) IPlugProcessRTAS(static_cast<OSType>(PlugInCode));
  return pProcess ? static_cast<CEffectProcess*>(pProcess) : nullptr;
}

CCustomView* CreateDigiView() { return new (std::nothrow) IPlugDigiView(); }

IPlugRTAS* MakeProcessPlug() { return MakePlug(); }
