#pragma once

// The control classes that dialog templates name, and the common-controls
// start-up call.

#define WC_BUTTONA "Button"
#define WC_STATICA "Static"
#define WC_COMBOBOXA "ComboBox"
#define WC_EDITA "Edit"
#define WC_LISTBOXA "ListBox"

// Nothing to set up here: every control class is always there.
void InitCommonControls();
