#pragma once

#include <string>

// What the program's tests set and read of the Win32-style layer: the
// local application-data folder, and the debug texts, kept for the test in
// place of standard error.
namespace apptest {

// The folder the layer answers as the local application-data folder; empty
// makes it a folder that cannot be made, so the query fails.
void SetLocalAppDataFolder(const std::string& folder);
// Every debug text since the last Clear, in order, line ends as given.
std::string DebugTexts();
void ClearDebugTexts();
// The settings' driver number of JACK.
unsigned JackDriverType();
// Scans the current driver's devices until name is among them: a loaded JACK
// server now and then refuses the client that a scan opens. False when it
// is not listed within thirty seconds.
bool ScanUntilListed(const char* name);
// Applies the audio settings until the stream runs, for the same reason.
// False when it does not run within thirty seconds.
bool ApplyUntilRunning();

}  // namespace apptest
