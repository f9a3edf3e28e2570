/*
 * Supports the window-model tests. ScriptedDialog sends every dialog's messages through one static
 * procedure to the script whose address came as the creation parameter, recording each message and
 * each WM_COMMAND. A static map from window handle to script ties the two together: WM_INITDIALOG
 * adds the entry, and WM_DESTROY or the script's destructor removes it. Messages for windows with
 * no entry get FALSE. The kit functions build dialog and control templates in dialog units.
 * ModelTest resets the screen size and message box hook around each test, opens modeless dialogs,
 * and reads window rectangles and text.
 */
#include "WinapiTestKit.h"

#include "platform/winapi/MessageQueue.h"

std::map<HWND, ScriptedDialog*>& ScriptedDialog::Scripts() {
  // A function-local static, so the map exists before any dialog procedure runs, whatever the
  // order of static initialization.
  static std::map<HWND, ScriptedDialog*> scripts;
  return scripts;
}

ScriptedDialog::~ScriptedDialog() {
  // Erases every entry that points at this script, whether it served one dialog or several. A
  // window that outlives the script then finds no entry, and Procedure returns FALSE without
  // touching the destroyed object.
  for (auto entry = Scripts().begin(); entry != Scripts().end();) {
    entry = entry->second == this ? Scripts().erase(entry) : std::next(entry);
  }
}

INT_PTR CALLBACK ScriptedDialog::Procedure(HWND window, UINT message, WPARAM wParam,
                                           LPARAM lParam) {
  std::map<HWND, ScriptedDialog*>& scripts = Scripts();
  // The lParam of WM_INITDIALOG is the creation parameter, the script's address. Messages that
  // come before it find no entry and get FALSE.
  if (message == WM_INITDIALOG) scripts[window] = reinterpret_cast<ScriptedDialog*>(lParam);
  const auto found = scripts.find(window);
  if (found == scripts.end()) return FALSE;
  ScriptedDialog& script = *found->second;
  script.window = window;
  script.messages.push_back(message);
  if (message == WM_COMMAND) script.commands.emplace_back(LOWORD(wParam), HIWORD(wParam));
  // The entry goes before the handler runs, but the script reference taken above stays usable, so
  // WM_DESTROY is still recorded and handed on.
  if (message == WM_DESTROY) scripts.erase(window);
  // With no handler, WM_INITDIALOG answers TRUE so the dialog sets its default focus, and every
  // other message is left to default handling.
  return script.handler ? script.handler(window, message, wParam, lParam)
                        : (message == WM_INITDIALOG ? TRUE : FALSE);
}

ScriptedDialog::Handler ScriptedDialog::EndOnOkOrCancel() {
  return [](HWND window, UINT message, WPARAM wParam, LPARAM) -> INT_PTR {
    if (message == WM_INITDIALOG) return TRUE;
    if (message == WM_COMMAND && (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL)) {
      // The dialog's result is the button identifier, so a modal run returns IDOK or IDCANCEL.
      EndDialog(window, LOWORD(wParam));
      return TRUE;
    }
    return FALSE;
  };
}

namespace kit {

winapi::DialogItemTemplate DefaultButton(const char* text, int id, int x, int y) {
  // 50 x 14 dialog units. BS_DEFPUSHBUTTON is what makes this the default button that Enter
  // presses.
  return {WC_BUTTONA, text, id, x, y, 50, 14, kChild | WS_TABSTOP | BS_DEFPUSHBUTTON};
}

winapi::DialogItemTemplate Button(const char* text, int id, int x, int y) {
  return {WC_BUTTONA, text, id, x, y, 50, 14, kChild | WS_TABSTOP | BS_PUSHBUTTON};
}

winapi::DialogItemTemplate CheckBox(const char* text, int id, int x, int y) {
  return {WC_BUTTONA, text, id, x, y, 56, 8, kChild | WS_TABSTOP | BS_AUTOCHECKBOX};
}

winapi::DialogItemTemplate Combo(int id, int x, int y, int cx, int cy) {
  return {WC_COMBOBOXA, "", id, x, y, cx, cy, kChild | CBS_DROPDOWNLIST | CBS_HASSTRINGS};
}

winapi::DialogItemTemplate Label(const char* text, int x, int y) {
  // IDC_STATIC as the identifier, because labels are never looked up by id.
  return {WC_STATICA, text, IDC_STATIC, x, y, 40, 8, kChild | WS_GROUP | SS_LEFT};
}

winapi::DialogItemTemplate Edit(int id, int x, int y, int cx) {
  return {WC_EDITA, "", id, x, y, cx, 12, kChild | WS_TABSTOP};
}

winapi::DialogItemTemplate GroupBox(const char* text, int x, int y, int cx, int cy) {
  return {WC_BUTTONA, text, IDC_STATIC, x, y, cx, cy, kChild | BS_GROUPBOX};
}

std::function<void(HWND)> Keys(std::vector<WPARAM> keys) {
  return [keys](HWND window) {
    // Keys are pressed in the vector's order. The closure holds its own copy of the vector, so the
    // keys outlive this call.
    for (const WPARAM key : keys) winapi::PressKey(window, key);
  };
}

winapi::DialogTemplate Dialog(const char* caption, int cx, int cy,
                              std::vector<winapi::DialogItemTemplate> items) {
  winapi::DialogTemplate dialog;
  // DS_SETFONT makes the font fields below count, and the template's dialog units are scaled from
  // that font.
  dialog.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT;
  dialog.cx = cx;
  dialog.cy = cy;
  dialog.caption = caption;
  dialog.fontName = "MS Sans Serif";
  dialog.pointSize = 8;
  dialog.items = std::move(items);
  return dialog;
}

}  // namespace kit

void ModelTest::SetUp() {
  winapi::SetScreenSize(1280, 1024);
  winapi::SetMessageBoxHook(nullptr);
}

void ModelTest::TearDown() {
  // Whatever a test left open goes, its messages and input with it.
  for (HWND window = FindWindowA(nullptr, nullptr); window;
       window = FindWindowA(nullptr, nullptr)) {
    DestroyWindow(window);
  }
  // Runs what is left, a WM_QUIT included.
  MSG message{};
  while (winapi::MessageQueue::ForCurrentThread().TryGet(message)) {
    // A WM_QUIT is taken off the queue but not dispatched, so the next test's message loop never
    // sees it.
    if (message.message != WM_QUIT) DispatchMessageA(&message);
  }
  // Cleared again because a test may install a hook during its run.
  winapi::SetMessageBoxHook(nullptr);
}

HWND ModelTest::Open(int id, const winapi::DialogTemplate& dialog, ScriptedDialog& script,
                     HWND parent) {
  winapi::RegisterDialogTemplate(id, dialog);
  // The template must be registered first, since creation looks it up by this id. The script's
  // address travels to Procedure as the WM_INITDIALOG lParam.
  return CreateDialogParamA(GetModuleHandleA(nullptr), MAKEINTRESOURCE(id), parent,
                            &ScriptedDialog::Procedure, reinterpret_cast<LPARAM>(&script));
}

RECT ModelTest::RectOf(HWND window) {
  RECT rect{};
  GetWindowRect(window, &rect);
  return rect;
}

std::string ModelTest::TextOf(HWND window) {
  char text[256] = {};
  // At most 255 characters plus the terminator fit, and longer text comes back cut short.
  GetWindowTextA(window, text, sizeof text);
  return text;
}
