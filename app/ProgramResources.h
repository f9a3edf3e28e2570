#pragma once

#include "platform/winapi/DialogTemplate.h"
#include "platform/winapi/MenuTemplate.h"

// The main window's dialog and menu resources, as the Win32-style layer
// takes them.

// IDD_MAIN: a fixed-size captioned window with the menu bar and no items;
// the editor becomes its child when it opens.
winapi::DialogTemplate MainDialogTemplate();
// IDR_MAIN_MENU: File (Preferences..., Quit) and Help (About).
winapi::MenuTemplate MainMenuTemplate();

// Registers the program's resources under their numbers, the Preferences
// dialog's among them. The program's entry calls it before WinMain: a
// program's resources are in place before it starts.
void RegisterProgramResources();
