#pragma once

#include <string>

// The test stand-in for the platform layer's Win32-style calls: profile files
// on disk in their plain Windows form, a local application-data folder the
// test chooses, and debug texts kept for the test to read.
namespace fakewin32 {

// The folder SHGetFolderPathA answers with; empty makes the query fail.
void SetLocalAppDataFolder(const std::string& folder);
// Every debug text so far, in order; Clear empties it.
std::string DebugTexts();
void ClearDebugTexts();

}  // namespace fakewin32
