#pragma once

#include <functional>
#include <string>

#include "platform/winapi/DialogLayout.h"

namespace winapi {

// The dialog MessageBoxA shows: the text's lines above an OK button, or Yes
// and No buttons, centred on the owner (on the screen without one), run
// modally with the focus on the default button. Escape and the close box
// answer what the box answers for no: IDOK, or IDNO.
class MessageBoxDialog {
 public:
  using OnAnswer = std::function<void(int answer)>;

  // type: MB_OK, or MB_YESNO with MB_DEFBUTTON2 or not.
  static int Show(HWND owner, const std::string& text, const std::string& caption, UINT type);
  // The same box run modelessly: returns at once and hands the answer to
  // onAnswer when the user gives it (at once when the hook answers); a box
  // closed with its owner answers nothing.
  static void Open(HWND owner, const std::string& text, const std::string& caption, UINT type,
                   OnAnswer onAnswer);
  static DialogLayout Layout(HWND owner, const std::string& text, const std::string& caption,
                             UINT type);

 private:
  static INT_PTR CALLBACK Procedure(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
};

}  // namespace winapi
