/*
 * Describes the Preferences dialog in code as a Win32-style dialog template and registers it under
 * IDD_PREFERENCES. Small helpers turn a control's id, caption and place into an item with the
 * styles its kind needs. The item list's order is both the creation order and the tab order, so
 * moving an entry changes where Tab goes.
 */
#include "app/linux/PreferencesResource.h"

#include "app/ResourceIds.h"
#include "platform/winapi/Resources.h"
#include "platform/winapi/Windows.h"

namespace {

using winapi::DialogItemTemplate;

// Each helper adds its own styles to this; without WS_VISIBLE the control would be made hidden.
constexpr DWORD kChild = WS_CHILD | WS_VISIBLE;

// The combo boxes are no tab stops: Tab walks the buttons and the check box
// only. A combo box's height is its field's and its dropped list's together.
DialogItemTemplate Combo(int id, int x, int y, int cx, int cy) {
  return {WC_COMBOBOXA, "", id, x, y, cx, cy, kChild | CBS_DROPDOWNLIST | CBS_HASSTRINGS};
}

DialogItemTemplate Label(const char* text, int x, int y, int cx, int cy) {
  // Labels share IDC_STATIC, so code never looks them up; WS_GROUP makes each label begin a new
  // group.
  return {WC_STATICA, text, IDC_STATIC, x, y, cx, cy, kChild | WS_GROUP | SS_LEFT};
}

DialogItemTemplate GroupBox(const char* text, int x, int y, int cx, int cy) {
  // A frame with a caption and no tab stop, so Tab passes over it.
  return {WC_BUTTONA, text, IDC_STATIC, x, y, cx, cy, kChild | BS_GROUPBOX};
}

DialogItemTemplate Button(const char* text, int id, int x, int y, int cx, int cy,
                          DWORD kind = BS_PUSHBUTTON) {
  // Every button is a tab stop; kind picks push button, default push button (OK) or auto check box
  // (Mono Input).
  return {WC_BUTTONA, text, id, x, y, cx, cy, kChild | WS_TABSTOP | kind};
}

}  // namespace

winapi::DialogTemplate PreferencesDialogTemplate() {
  winapi::DialogTemplate dialog;
  // DS_SETFONT makes the font name and point size below take effect; with no sizing style the
  // dialog's size stays fixed.
  dialog.style = WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_CENTER |
                 DS_SETFONT | DS_FIXEDSYS | DS_3DLOOK;
  // 223 x 309 dialog units, whose pixel size follows from the font chosen below.
  dialog.cx = 223;
  dialog.cy = 309;
  dialog.caption = "Preferences";
  dialog.fontName = "MS Sans Serif";
  dialog.pointSize = 8;
  // In tab order; dialog units: left, top, width, height.
  dialog.items = {
      Button("OK", IDOK, 110, 285, 50, 14, BS_DEFPUSHBUTTON),
      Button("Apply", IDC_APPLY, 54, 285, 50, 14),
      Button("Cancel", IDCANCEL, 166, 285, 50, 14),
      Combo(IDC_DRIVER_TYPE, 20, 35, 100, 100),
      Label("Driver Type", 22, 25, 38, 8),
      Combo(IDC_INPUT_DEVICE, 20, 65, 100, 200),
      Label("Input Device", 20, 55, 42, 8),
      Combo(IDC_OUTPUT_DEVICE, 20, 95, 100, 200),
      Label("Output Device", 20, 85, 47, 8),
      Combo(IDC_IO_VECTOR_SIZE, 135, 35, 65, 100),
      Label("IO Vector Size", 137, 25, 46, 8),
      Combo(IDC_SIGNAL_VECTOR_SIZE, 135, 65, 65, 100),
      Label("Signal Vector Size", 135, 55, 58, 8),
      Combo(IDC_SAMPLING_RATE, 135, 95, 65, 200),
      Label("Sampling Rate", 135, 85, 47, 8),
      GroupBox("Audio Device Settings", 5, 10, 210, 170),
      Button("ASIO Config...", IDC_DRIVER_SETUP, 135, 155, 65, 14),
      Combo(IDC_INPUT_CHANNEL_1, 20, 125, 40, 200),
      Label("Input 1 (L)", 20, 115, 33, 8),
      // One unit lower than its neighbour: the dialog's layout is given,
      // uneven coordinates and all, and the template keeps it exactly.
      Combo(IDC_INPUT_CHANNEL_2, 65, 126, 40, 200),
      Label("Input 2 (R)", 65, 115, 34, 8),
      Combo(IDC_OUTPUT_CHANNEL_1, 20, 155, 40, 200),
      Label("Output 1 (L)", 20, 145, 38, 8),
      Combo(IDC_OUTPUT_CHANNEL_2, 65, 155, 40, 200),
      Label("Output 2 (R)", 65, 145, 40, 8),
      GroupBox("MIDI Device Settings", 5, 190, 210, 85),
      Combo(IDC_MIDI_OUTPUT_DEVICE, 15, 250, 100, 200),
      Label("Output Device", 15, 240, 47, 8),
      Combo(IDC_MIDI_INPUT_DEVICE, 15, 220, 100, 200),
      Label("Input Device", 15, 210, 42, 8),
      Label("Input Channel", 125, 210, 45, 8),
      Combo(IDC_MIDI_INPUT_CHANNEL, 125, 220, 50, 200),
      Label("Output Channel", 125, 240, 50, 8),
      Combo(IDC_MIDI_OUTPUT_CHANNEL, 125, 250, 50, 200),
      Button("Mono Input", IDC_MONO_INPUT, 135, 127, 56, 8, BS_AUTOCHECKBOX),
  };
  return dialog;
}

void RegisterPreferencesDialog() {
  // Builds the template afresh on each call and registers it under the id the Preferences dialog
  // is opened by.
  winapi::RegisterDialogTemplate(IDD_PREFERENCES, PreferencesDialogTemplate());
}
