#pragma once

#include <string>

#include "app/StandaloneSettings.h"

// The three records: the choice in use, the choice as the preferences found
// it, and the choice the audio stream last started with. Made at start-up,
// in this order; CurrentSettings keeps its address until the plug-in is gone,
// since the plug-in reads its MIDI output channel there.
extern StandaloneSettings* CurrentSettings;
extern StandaloneSettings* DialogBackupSettings;
extern StandaloneSettings* RunningSettings;
// The settings file's full path once the settings step has run.
extern std::string SettingsFilePath;

void MakeSettingsRecords();
void DeleteSettingsRecords();

// The settings step of the start-up: finds the settings folder, makes it
// when it is missing and reads the file into CurrentSettings when there is
// one. False, after a debug text and with SettingsFilePath empty, when there
// is no folder to put it in. The start-up writes the file next, whether it
// was read or not.
bool SetUpSettingsFile();

// True when the folder of SettingsFilePath exists: after the settings step,
// false when the settings folder could not be made.
bool SettingsFolderExists();

// Every key of CurrentSettings into the file at SettingsFilePath; nothing
// without a path. Failures are not reported: the program runs on without
// them.
void WriteSettingsFile();
