#pragma once

#include "platform/aax/AAX.h"

// The stem format of a channel count from 1 to 8; kAAX_StemFormatNone for
// any other count.
AAX_EStemFormat ChannelCountToAAXStemFormat(int channels);
