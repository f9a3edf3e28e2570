#pragma once

#include "platform/aax/AAX_IEffectDescriptor.h"
#include "platform/framework/aax/AAXEffectSetup.h"

// Makes one algorithm component from setup and adds it to the descriptor:
// the framework's fixed fields (audio in and out, the block length, the
// plug-in's address), the nodes or placeholders of the set-up, its extra
// output stems, its properties and the framework's render callback. The
// result is the OR of every call's; a descriptor that gives no component
// answers kAAX_ErrorNullObject.
AAX_Result RegisterAAXConfiguration(AAX_IEffectDescriptor* descriptor, const AAXEffectSetup& setup);
