#pragma once

#include <string>

#include "platform/winapi/DialogLayout.h"
#include "platform/winapi/SimulatedUser.h"

namespace winapi {

// The dialog MessageBoxA shows: the text's lines above an OK button (the
// default button), centred on the owner (on the screen without one), run
// modally. Enter, Escape, the close box and OK all answer IDOK.
class MessageBoxDialog {
 public:
  static int Show(HWND owner, const std::string& text, const std::string& caption);
  static DialogLayout Layout(HWND owner, const std::string& text, const std::string& caption);

  static void SetHook(MessageBoxHook hook) { Hook() = std::move(hook); }
  static MessageBoxHook& Hook();

 private:
  static INT_PTR CALLBACK Procedure(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
};

}  // namespace winapi
