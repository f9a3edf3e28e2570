#pragma once

#include "platform/winapi/WinTypes.h"

// The common open and save dialogs.

// Saving over an existing file asks first, Yes or No.
constexpr DWORD OFN_OVERWRITEPROMPT = 0x00000002;
// Opening takes only an existing file; the open dialog always does.
constexpr DWORD OFN_FILEMUSTEXIST = 0x00001000;

struct OPENFILENAMEA {
  DWORD lStructSize;
  HWND hwndOwner;
  // Pairs of a description and a pattern ("*.fxp", several joined by ';'),
  // each ended by a NUL, the list by a second NUL. The first pair filters
  // the files shown, and its first extension is added to a name saved
  // without one of its extensions. Null shows every file.
  LPCSTR lpstrFilter;
  // In: the name to offer, "" for none; out: the full path chosen.
  LPSTR lpstrFile;
  DWORD nMaxFile;
  // The folder to open in; null or "": the user's home folder.
  LPCSTR lpstrInitialDir;
  // The dialog's title; null: "Open" or "Save As".
  LPCSTR lpstrTitle;
  DWORD Flags;
};
using LPOPENFILENAMEA = OPENFILENAMEA*;

// Shows the dialog modally, owned by hwndOwner (a window of ours, or through
// winapi::WindowOfNative another library's) and centred on it: the folder's
// path, a list of its sub-folders ("..", to go up) and of the files that
// pass the filter, a file-name field that keeps the keyboard (Up, Down,
// Page Up and Page Down move in the list), and OK and Cancel. A click on a
// file puts its name in the field, a double click opens a folder or takes a
// file; OK with a folder's name opens it. TRUE with the chosen path in
// lpstrFile on OK; FALSE on Cancel, Escape or the close box, and for a
// request without a buffer.
BOOL GetOpenFileNameA(LPOPENFILENAMEA request);
BOOL GetSaveFileNameA(LPOPENFILENAMEA request);
