#pragma once

#include <cstdint>
#include <string>

// What the default device name stands for when no device is called that,
// from the device lists of the last scan (AudioDevices.h). Both answer -1
// when there is no device to take.

// The device the driver flags as its default output, else the first output.
int32_t DefaultOutputDeviceChoice();
// The input for a stream that plays into outputDevice (-1 for none). A
// sound server's monitor of a sink records what the sink plays: taken for
// the program's input it feeds the amplifier its own output, a loop at full
// gain. So a monitor is taken only when no other input exists, even where
// the server flags the monitor as its default input, and the monitor of
// outputDevice never is.
int32_t DefaultInputDeviceFor(int32_t outputDevice);
// True for the name PulseAudio gives the monitor source of a sink.
bool IsMonitorDeviceName(const std::string& name);
