#pragma once

#include "platform/winapi/MenuPopupLayout.h"
#include "platform/winapi/MenuPopupOwner.h"
#include "platform/winapi/PopupBehavior.h"

namespace winapi {

// An open drop-down menu, a pop-up that holds the mouse and the keyboard:
// the row under the pointer is hovered and a click chooses it (with the
// right button too when rightButton); Up and Down move the hover, Enter or
// a row's mnemonic letter chooses, Escape closes, Left and Right go to the
// neighbouring menu. What the user does goes to the menu's owner.
class MenuPopupBehavior : public PopupBehavior {
 public:
  static constexpr ATOM kAtom = 32768;

  MenuPopupBehavior(HMENU menu, MenuPopupOwner& owner, bool hoverFirst, int minWidth = 0,
                    bool rightButton = false);

  ATOM Atom() const override { return kAtom; }
  const char* ClassName() const override { return "#32768"; }
  LRESULT Handle(Window& window, UINT message, WPARAM wParam, LPARAM lParam) override;
  void Paint(const Window& window, WidgetPainter& painter, const gfx::Rect& area) const override;

  HMENU MenuHandle() const { return mMenu; }
  const MenuPopupLayout& Layout() const { return mLayout; }
  int Hover() const { return mHover; }

 protected:
  int RowAt(const Window& window, int x, int y) const override;
  void Hover(Window& window, int row) override;
  void Choose(Window& window, int row) override;
  void PressOutside(Window& window, POINT screen) override;
  void PointerAt(Window& window, POINT screen) override;
  bool ChoosesWithRightButton() const override { return mRightButton; }

 private:
  void OnKey(Window& window, WPARAM key);

  HMENU mMenu;
  MenuPopupOwner& mOwner;
  MenuPopupLayout mLayout;
  bool mRightButton;
  int mHover = -1;
};

}  // namespace winapi
