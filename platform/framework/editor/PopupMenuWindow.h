#pragma once

#include "platform/framework/editor/IPopupMenu.h"
#include "platform/framework/editor/MenuLayout.h"
#include "platform/framework/editor/ModalWindow.h"

// A pop-up menu in a borderless window of its own. The item under the
// pointer is highlighted; releasing the button over an item chooses it once
// the pointer has been over an item or a button went down in the menu (so
// the release of the click that opened the menu chooses nothing); Up, Down
// and Enter work too. Escape, or a press outside the menu, dismisses it.
class PopupMenuWindow : public ModalWindow {
 public:
  // anchor: the area the menu drops from, in screen pixels.
  PopupMenuWindow(const IPopupMenu& menu, const gfx::Rect& anchor, const gfx::Rect& screen,
                  Idle idle);

  // The index of the item chosen, or -1.
  int Run();

 private:
  void Paint(gfx::Surface& surface) override;
  void OnEvent(const gfx::WindowEvent& event) override;
  void OnKey(const gfx::WindowEvent& event);
  void Hover(int index);
  void Choose(int index);
  static void DrawCheck(gfx::Surface& surface, int x, int y, gfx::Color color);

  const IPopupMenu& mMenu;
  MenuLayout mLayout;
  gfx::Rect mPlace;
  int mHover = -1;
  bool mArmed = false;
  int mChosen = -1;
};
