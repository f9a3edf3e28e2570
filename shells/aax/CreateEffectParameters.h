#pragma once

#include "platform/aax/AAX_IEffectParameters.h"

// The effect's create-parameters procedure: a new plug-in, handed over as
// its parameters part (an address inside the object, not its start); null
// when the plug-in could not be made.
AAX_IEffectParameters* CreateEffectParameters();
