#include "shells/aax/CreateEffectParameters.h"

#include "plugin/BrivoxAxebench.h"
#include "plugin/MakePlug.h"

AAX_IEffectParameters* CreateEffectParameters() {
  try {
    BrivoxAxebench* pPlug = MakePlug();
    return pPlug ? static_cast<AAX_CIPlugParameters*>(pPlug) : nullptr;
  } catch (...) {
    // No exception may cross into the host.
    return nullptr;
  }
}
