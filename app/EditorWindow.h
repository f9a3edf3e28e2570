#pragma once

#include "platform/winapi/WinTypes.h"

class IGraphics;

// How the plug-in's editor sits in the main window: the editor's window
// becomes a child of the main window's client area, and whatever the system
// needs to keep it drawn and fed with input is started and stopped here.
// Every variant of the program shows its windows on X11 here, so they share
// one way.

// Opens the editor in window's client area; false when no editor window
// could be made there.
bool OpenEditorWindow(IGraphics& editor, HWND window);
// Closes it, before the main window goes.
void CloseEditorWindow(IGraphics& editor);
