#pragma once

#include <functional>

#include "platform/winapi/WinTypes.h"

namespace swell {

// Which menu the application's menu bar shows, as a Mac's menu bar follows
// the windows: while a modal dialog or message box runs, the default modal
// window menu; otherwise the menu of the frontmost visible window whose menu
// bar is the application's; otherwise the application's own menu. Without
// an application there is none.
class CurrentMenuBar {
 public:
  static CurrentMenuBar& Instance();

  // Null when no application runs.
  HMENU Current() const;

  void SetApplicationMenu(HMENU menu);
  void SetDefaultModalMenu(HMENU menu);
  // Runs whenever the choice may have changed for a reason other than a
  // window's menu or order; the application's bar follows those itself.
  void SetOnChange(std::function<void()> onChange) { mOnChange = std::move(onChange); }

  // A modal run, for as long as it lives.
  class ModalScope {
   public:
    ModalScope();
    ~ModalScope();
    ModalScope(const ModalScope&) = delete;
    ModalScope& operator=(const ModalScope&) = delete;
  };

 private:
  CurrentMenuBar() = default;
  void Changed() const;

  HMENU mApplicationMenu = nullptr;
  HMENU mModalMenu = nullptr;
  int mModalDepth = 0;
  std::function<void()> mOnChange;
};

}  // namespace swell
