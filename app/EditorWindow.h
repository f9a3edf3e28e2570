#pragma once

#include "platform/winapi/WinTypes.h"

class IGraphics;

// How the plug-in's editor sits in the main window. This is where the
// systems differ: the editor's window becomes a child of the main window's
// client area, and whatever the system needs to keep it drawn and fed with
// input is started and stopped here.

// Opens the editor in window's client area; false when no editor window
// could be made there.
bool OpenEditorWindow(IGraphics& editor, HWND window);
// Closes it, before the main window goes.
void CloseEditorWindow(IGraphics& editor);
