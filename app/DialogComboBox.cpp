/*
 * Thin wrappers over the Win32 combo box messages, each aimed at a dialog's control by its id,
 * plus a copy of the selected entry into a fixed-size settings field. A position comes back as -1
 * whenever the control answers with an error or has no selection.
 */
#include "app/DialogComboBox.h"

#include "platform/winapi/Windows.h"

void ResetComboBox(HWND dialog, int id) { SendDlgItemMessageA(dialog, id, CB_RESETCONTENT, 0, 0); }

void AddComboText(HWND dialog, int id, const char* text) {
  SendDlgItemMessageA(dialog, id, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text));
}

void AddComboNumber(HWND dialog, int id, unsigned value) {
  char text[16];
  // Sixteen characters hold any int with its sign; a value above INT_MAX shows as negative.
  wsprintfA(text, "%i", static_cast<int>(value));
  AddComboText(dialog, id, text);
}

int ComboSelection(HWND dialog, int id) {
  const LRESULT position = SendDlgItemMessageA(dialog, id, CB_GETCURSEL, 0, 0);
  return position >= 0 ? static_cast<int>(position) : -1;
}

void SelectComboEntry(HWND dialog, int id, int position) {
  SendDlgItemMessageA(dialog, id, CB_SETCURSEL, static_cast<WPARAM>(position), 0);
}

int FindComboText(HWND dialog, int id, const char* text) {
  // Start -1 searches the whole list from its first entry, and the match ignores case.
  const LRESULT position = SendDlgItemMessageA(
      dialog, id, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(text));
  return position >= 0 ? static_cast<int>(position) : -1;
}

bool CopyComboSelection(HWND dialog, int id, char (&field)[StandaloneSettings::kTextSize]) {
  const int position = ComboSelection(dialog, id);
  if (position < 0) return false;
  // CB_GETLBTEXT writes the whole entry: a device or port name may be longer
  // than the field, so it lands in a buffer of its own size first.
  const LRESULT length = SendDlgItemMessageA(dialog, id, CB_GETLBTEXTLEN, position, 0);
  if (length < 0) return false;
  // The length excludes the terminating null that CB_GETLBTEXT writes, hence the extra character.
  std::string text(static_cast<size_t>(length) + 1, '\0');
  SendDlgItemMessageA(dialog, id, CB_GETLBTEXT, position, reinterpret_cast<LPARAM>(&text[0]));
  CopySettingsText(field, text.c_str());
  return true;
}
