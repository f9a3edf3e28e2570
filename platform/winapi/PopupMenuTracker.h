#pragma once

#include <functional>

#include "platform/winapi/MenuPopupOwner.h"

namespace winapi {

// The run of TrackPopupMenuEx: one drop-down menu on its own, not part of a
// menu bar, shown at a place of the screen until the user chooses an item
// or dismisses the menu. Track serves it with a message loop of its own;
// Open leaves it to whatever loop serves the thread.
class PopupMenuTracker : public MenuPopupOwner {
 public:
  struct Request {
    HMENU menu = nullptr;
    // What the menu drops from, on the screen; a point for a menu at a point.
    RECT anchor{0, 0, 0, 0};
    int minWidth = 0;
    bool rightButton = false;
  };
  // Hears the identifier chosen; 0 when the menu was dismissed.
  using OnEnd = std::function<void(UINT id)>;

  // The identifier chosen; 0 when the menu was dismissed.
  static UINT Track(const Request& request);
  // Shows the menu and returns at once; onEnd hears the user's answer once
  // the menu is gone. A menu destroyed otherwise (DestroyWindow on the
  // handle answered) tells nothing. The menu stays request.menu's reader
  // while it is open.
  static HWND Open(const Request& request, OnEnd onEnd);

  void OnMenuChoice(UINT id) override { Finish(id); }
  void OnMenuDismissed() override { Finish(0); }
  void OnMenuPressOutside(POINT /*screen*/) override { Finish(0); }
  // A menu on its own has no neighbours.
  void OnMenuStep(int /*direction*/) override {}
  void OnMenuPointer(POINT /*screen*/) override {}

 private:
  explicit PopupMenuTracker(OnEnd onEnd) : mOnEnd(std::move(onEnd)) {}
  void Finish(UINT id);

  HWND mPopup = nullptr;
  OnEnd mOnEnd;
};

}  // namespace winapi
