#pragma once

#include <string>

#include "platform/winapi/MenuPopupOwner.h"

namespace winapi {

class Window;

// The open menu of a window's menu bar: which window, which title, and the
// drop-down menu below it. A press on a title opens its menu (Alt with the
// title's mnemonic too); choosing an entry closes it and posts WM_COMMAND with
// the entry's identifier to the window; moving along the bar with the pointer
// or with Left and Right opens the neighbouring menu; a press elsewhere, or
// on the open title, closes it. One menu is open at a time.
class MenuBarTracker : public MenuPopupOwner {
 public:
  static MenuBarTracker& Instance();

  // A press at a point of the screen on the window's menu bar.
  void OpenAt(Window& window, POINT screen);
  void OpenByMnemonic(Window& window, const std::string& typed);
  void Close();
  // The title of the window's bar whose menu is open; -1 when none.
  int OpenTitle(const Window& window) const;
  HWND Popup() const { return mPopup; }

  void OnMenuChoice(UINT id) override;
  void OnMenuDismissed() override;
  void OnMenuPressOutside(POINT screen) override;
  void OnMenuStep(int direction) override;
  void OnMenuPointer(POINT screen) override;

 private:
  MenuBarTracker() = default;
  void Open(Window& window, int title, bool hoverFirst);
  // The title of the owner's bar at a point of the screen; -1 when none.
  int TitleAt(POINT screen) const;

  HWND mOwner = nullptr;
  HWND mPopup = nullptr;
  int mTitle = -1;
};

}  // namespace winapi
