#pragma once

#include <string>

#include "platform/winapi/DialogLayout.h"
#include "platform/winapi/SimulatedUser.h"

namespace winapi {

// The dialog MessageBoxA shows: the text's lines above an OK button, or Yes
// and No buttons, centred on the owner (on the screen without one), run
// modally with the focus on the default button. Escape and the close box
// answer what the box answers for no: IDOK, or IDNO.
class MessageBoxDialog {
 public:
  // type: MB_OK, or MB_YESNO with MB_DEFBUTTON2 or not.
  static int Show(HWND owner, const std::string& text, const std::string& caption, UINT type);
  static DialogLayout Layout(HWND owner, const std::string& text, const std::string& caption,
                             UINT type);

  static void SetHook(MessageBoxHook hook) { Hook() = std::move(hook); }
  static MessageBoxHook& Hook();

 private:
  static INT_PTR CALLBACK Procedure(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
};

}  // namespace winapi
