#pragma once

#include <string>

#include "app/StandaloneSettings.h"
#include "platform/winapi/WinTypes.h"

// The combo-box messages of the program's dialogs, each sent to the control
// of that identifier in the dialog.

void ResetComboBox(HWND dialog, int id);
void AddComboText(HWND dialog, int id, const char* text);
// The whole number as "%i" gives it.
void AddComboNumber(HWND dialog, int id, unsigned value);
// -1 without a selection.
int ComboSelection(HWND dialog, int id);
// -1, or a position past the end, leaves the combo box without a selection.
void SelectComboEntry(HWND dialog, int id, int position);
// The first entry whose whole text is text, case not regarded; -1 when none.
int FindComboText(HWND dialog, int id, const char* text);
// The selected entry's text into a record field, cut at 99 characters
// however long the entry is. False, leaving the field alone, without a
// selection.
bool CopyComboSelection(HWND dialog, int id, char (&field)[StandaloneSettings::kTextSize]);
