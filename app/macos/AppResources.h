#pragma once

#include "platform/winapi/swell/Swell.h"

// The program's dialogs and menu on macOS, described in code and registered
// with the SWELL-style layer: IDD_MAIN, IDD_PREFERENCES and IDR_MAIN_MENU.

// Links the three records in front of the layer's lists: the dialogs read
// IDD_PREFERENCES, IDD_MAIN, then what was there before. The program's main
// unit runs it once, before main; later calls change nothing.
void RegisterAppResources();

// The builders the layer runs each time it makes the resource. The main
// dialog has no controls of its own: the editor becomes its child.
void BuildMainDialog(HWND view, int windowFlags);
void BuildPreferencesDialog(HWND view, int windowFlags);
// File (Preferences..., Quit) and Help (About); the generator's result.
int BuildMainMenu(HMENU menu);

// Centres on the screen the window, or the window that holds the view;
// nothing for a null handle. The size stays.
void CenterWindow(HWND handle);
