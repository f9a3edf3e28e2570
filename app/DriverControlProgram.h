#pragma once

#include <functional>

// Starts the control program of the sound server that the shared-device
// driver plays through, when the system has one, and does not wait for it.
// False when none was started. The Preferences dialog's driver set-up button
// calls it; tests put their own function here to see it called.
extern std::function<bool()> StartDriverControlProgram;
