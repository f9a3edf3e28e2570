#pragma once

#include <cstdint>

// The numbers that the audio settings' texts stand for, as the stream start
// takes them. The texts come from the settings file, where a hand edit or a
// damaged file can leave anything: a value the program cannot run with is
// reported on standard error and the key's default stands in for it. The
// text stays as it is, in the record and in the file.

// Hz, within the rates the plug-in can be set up for.
uint32_t SampleRateSetting(const char* text);
// Frames, from the smallest to the largest size that the Preferences
// dialog offers.
uint32_t IOVectorSizeSetting(const char* text);
uint32_t SignalVectorSizeSetting(const char* text);
