#pragma once

#include "platform/winapi/MenuPopupOwner.h"

namespace winapi {

// The run of TrackPopupMenuEx: one drop-down menu on its own, not part of a
// menu bar, shown at a place of the screen and served by a message loop of
// its own until the user chooses an item or dismisses the menu.
class PopupMenuTracker : public MenuPopupOwner {
 public:
  struct Request {
    HMENU menu = nullptr;
    // What the menu drops from, on the screen; a point for a menu at a point.
    RECT anchor{0, 0, 0, 0};
    int minWidth = 0;
    bool rightButton = false;
  };

  // The identifier chosen; 0 when the menu was dismissed.
  static UINT Track(const Request& request);

  void OnMenuChoice(UINT id) override;
  void OnMenuDismissed() override { mDone = true; }
  void OnMenuPressOutside(POINT /*screen*/) override { mDone = true; }
  // A menu on its own has no neighbours.
  void OnMenuStep(int /*direction*/) override {}
  void OnMenuPointer(POINT /*screen*/) override {}

 private:
  void Serve(HWND popup);

  UINT mChosen = 0;
  bool mDone = false;
};

}  // namespace winapi
