#pragma once

#include "platform/winapi/ItemList.h"
#include "platform/winapi/ListScroll.h"
#include "platform/winapi/WindowBehavior.h"

namespace winapi {

// A single-selection list box: its entries in a framed box, as many rows as
// fit, the selection lit, a scroll bar when they do not all fit. A click
// selects the entry under it and a double click also sends LBN_DBLCLK; Up,
// Down, Page Up, Page Down, Home, End and a typed first letter move the
// selection; the wheel scrolls. With LBS_NOTIFY, a click on an entry and a
// key that moves the selection send LBN_SELCHANGE to the parent; setting
// the selection by message notifies nobody.
class ListBoxBehavior : public WindowBehavior {
 public:
  static constexpr ATOM kAtom = 0xC006;

  // rows: how many fit the box for the font's row height.
  ListBoxBehavior(int rows, int rowHeight) : mScroll(rows, rowHeight) {}

  ATOM Atom() const override { return kAtom; }
  const char* ClassName() const override { return "ListBox"; }
  LRESULT Handle(Window& window, UINT message, WPARAM wParam, LPARAM lParam) override;
  void Paint(const Window& window, WidgetPainter& painter, const gfx::Rect& area) const override;
  unsigned Code(const Window& window) const override;

  // The entry's rectangle in the box, for an entry in view.
  RECT RowRect(const Window& window, int index) const;
  int FirstVisible() const { return mScroll.First(); }

 private:
  LRESULT HandleListMessage(Window& window, UINT message, WPARAM wParam, LPARAM lParam);
  void OnPress(Window& window, UINT message, LPARAM point);
  // Selects index as the user does, and tells the parent when the selection
  // changed, or always for a click.
  void Select(Window& window, int index, bool clicked);

  ItemList mEntries;
  ListScroll mScroll;
};

}  // namespace winapi
