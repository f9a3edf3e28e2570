#pragma once

#include "platform/winapi/ListScroll.h"
#include "platform/winapi/PopupBehavior.h"

namespace winapi {

class ComboBoxBehavior;

// The list of an open combo box, a pop-up below (or above) its field. It
// holds the mouse while it is open: the row under the pointer is hovered, a
// press outside closes it without a choice. Up, Down, Page Up, Page Down,
// Home, End and a typed first letter move the hover, Enter chooses, Escape
// and Tab close; the wheel and the scroll bar scroll a list too long for it.
class DropDownListBehavior : public PopupBehavior {
 public:
  static constexpr ATOM kAtom = 0xC004;

  DropDownListBehavior(HWND combo, int rows, int rowHeight, int hover);

  ATOM Atom() const override { return kAtom; }
  const char* ClassName() const override { return "ComboLBox"; }
  LRESULT Handle(Window& window, UINT message, WPARAM wParam, LPARAM lParam) override;
  void Paint(const Window& window, WidgetPainter& painter, const gfx::Rect& area) const override;

  int Hover() const { return mHover; }
  int FirstVisible() const { return mScroll.First(); }
  // The row's rectangle in the list's client area, for a row in view.
  RECT RowRect(const Window& window, int index) const;

 protected:
  int RowAt(const Window& window, int x, int y) const override;
  void Hover(Window& window, int row) override;
  void Choose(Window& window, int row) override;
  void PressOutside(Window& window, POINT screen) override;

 private:
  // The combo box and its behaviour; false once it is gone.
  bool Combo(Window** ppCombo, ComboBoxBehavior** ppBehavior) const;
  int Count() const;
  void OnKey(Window& window, WPARAM key);
  void Close(Window& window, int chosen);
  void MoveHover(Window& window, int index);

  HWND mCombo;
  ListScroll mScroll;
  int mHover;
};

}  // namespace winapi
