#pragma once

#include "platform/rtas/CCustomView.h"
#include "platform/rtas/CEffectProcess.h"

// What the RTAS library calls to make the plug-in's pieces; each answers
// null when there is no memory for it. CreatePlugInGroup and
// MakeProcessPlug are declared by the library and the wrapper.

// The effect types' process creator: a new real-time process, which makes
// its plug-in, handed over as its CEffectProcess part.
CEffectProcess* CreateRTASProcess(void* context);
// The creator of the "IPlugDigiView" view.
CCustomView* CreateDigiView();
