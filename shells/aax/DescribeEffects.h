#pragma once

#include "platform/aax/AAX_ICollection.h"

// The plug-in's description for an AAX host: its names, one algorithm
// component per channel pair of the plug-in's layouts, the create
// procedures, the effect identifier, the manufacturer and the package
// version. ACFRegisterPlugin calls DescribeEffects (declared by the layer).

// DescribeEffects with the channel layouts given: prints
// "***** inputs N *****" on standard output for each component it
// describes. The effect is added to the collection only when every name,
// category, component and procedure was taken; the manufacturer and the
// version are set either way. kAAX_ErrorNullObject when the collection
// gives no descriptor, and nothing is described.
AAX_Result DescribeEffectsFor(AAX_ICollection* collection, const char* channelIOConfigs);
