#pragma once

#include <functional>
#include <string>

#include "platform/winapi/WinTypes.h"

namespace winapi {

// Where a test takes the user's and the debugger's part. Both are empty in
// the products, which show their message boxes and write their debug texts
// to standard error; only the tests' support library sets them.
struct Hooks {
  // Answers MessageBoxA in place of its dialog.
  std::function<int(HWND owner, const std::string& text, const std::string& caption, UINT type)>
      messageBox;
  // Takes the texts of OutputDebugStringA, line ends and all.
  std::function<void(const char* text)> debugOutput;

  static Hooks& Instance();
};

}  // namespace winapi
