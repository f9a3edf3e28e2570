#pragma once

#include "platform/winapi/swell/Swell.h"

// The program as the application drives it on macOS: one routine that gets
// every AppMessage.
//   kAppLoad: the settings records, the settings folder and file; 1 when
//     there is no folder to keep them in (they then live in memory), else 0.
//   kAppLoaded: audio, MIDI, the plug-in and the stored devices, then the
//     main window with the editor and a copy of the application's menu bar.
//   kAppCommand: the command, to the main window.
//   kAppDestroy: the main window goes if it is still there, then the
//     program's tear-down.
// Every other message gets 0, and so the application's own way: it may
// terminate, opens no file and no untitled document, handles its keys and
// tells every window when it becomes active. An error that ends a step is
// reported on standard error and ends the application.
INT_PTR HandleAppMessage(int message, UINT_PTR parameter);

// True once an error has ended the program.
bool ProgramStoppedOnError();
