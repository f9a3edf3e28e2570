#pragma once

#include <cstdint>

// The stem format of a channel count from 1 to 8; -1 for any other count.
std::int32_t ChannelCountToRTASStemFormat(std::int32_t channels);
