#pragma once

#include "app/ProgramStartUp.h"
#include "platform/winapi/Windows.h"

// The program, from the single-instance test to the tear-down. Only the
// instance handle is used. 0 after a normal end and when another instance
// runs or makes the guard at the same instant (its main window is brought
// to the front when it has one; nothing else is done);
// 1 when there is no folder for the settings, and after an error that
// escaped the start-up, the loop or the exit: the error is reported with its
// own text and what was made is torn down. The program's resources must be
// registered before.
int WINAPI WinMain(HINSTANCE instance, HINSTANCE previousInstance, LPSTR commandLine,
                   int showCommand);
