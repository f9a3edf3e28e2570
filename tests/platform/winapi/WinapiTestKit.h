#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/winapi/Resources.h"
#include "platform/winapi/Windows.h"
#include "tests/platform/winapi/support/SimulatedUser.h"

// A dialog procedure written as a lambda, and a record of what the dialog
// heard. Hand its address to CreateDialogParamA or DialogBoxParamA as the
// creation parameter, with ScriptedDialog::Procedure as the procedure.
struct ScriptedDialog {
  using Handler = std::function<INT_PTR(HWND, UINT, WPARAM, LPARAM)>;

  ScriptedDialog() = default;
  explicit ScriptedDialog(Handler h) : handler(std::move(h)) {}
  // A dialog that outlives its script hears nothing more.
  ~ScriptedDialog();
  ScriptedDialog(const ScriptedDialog&) = delete;
  ScriptedDialog& operator=(const ScriptedDialog&) = delete;

  Handler handler;
  HWND window = nullptr;
  // Every WM_COMMAND: control identifier and notification code.
  std::vector<std::pair<int, int>> commands;
  std::vector<UINT> messages;

  static INT_PTR CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  // Ends the dialog (EndDialog) on IDOK and IDCANCEL, as most dialogs do.
  static Handler EndOnOkOrCancel();

 private:
  static std::map<HWND, ScriptedDialog*>& Scripts();
};

// Template pieces in dialog units.
namespace kit {

constexpr DWORD kChild = WS_CHILD | WS_VISIBLE;
winapi::DialogItemTemplate DefaultButton(const char* text, int id, int x, int y);
winapi::DialogItemTemplate Button(const char* text, int id, int x, int y);
winapi::DialogItemTemplate CheckBox(const char* text, int id, int x, int y);
winapi::DialogItemTemplate Combo(int id, int x, int y, int cx = 100, int cy = 100);
winapi::DialogItemTemplate Label(const char* text, int x, int y);
winapi::DialogItemTemplate Edit(int id, int x, int y, int cx = 100);
winapi::DialogItemTemplate GroupBox(const char* text, int x, int y, int cx, int cy);
// A user's part that presses the keys one after the other on a window.
std::function<void(HWND)> Keys(std::vector<WPARAM> keys);
// A modal-frame dialog in 8-point MS Sans Serif, cx x cy dialog units.
winapi::DialogTemplate Dialog(const char* caption, int cx, int cy,
                              std::vector<winapi::DialogItemTemplate> items);

}  // namespace kit

// Every model test starts and ends with no windows, no hook, no queued
// input and the default screen.
class ModelTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Makes a modeless dialog from the template, registered under id.
  HWND Open(int id, const winapi::DialogTemplate& dialog, ScriptedDialog& script,
            HWND parent = nullptr);
  static RECT RectOf(HWND window);
  static std::string TextOf(HWND window);
};
