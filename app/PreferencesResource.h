#pragma once

#include "platform/winapi/DialogTemplate.h"

// The Preferences dialog as its resource describes it: 223 x 309 dialog
// units, centred on the screen, its 35 controls in tab order.
winapi::DialogTemplate PreferencesDialogTemplate();

// Makes the template known as IDD_PREFERENCES; the start-up calls it before
// the dialog can be opened.
void RegisterPreferencesDialog();
