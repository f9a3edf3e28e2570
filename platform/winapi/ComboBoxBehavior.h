#pragma once

#include "platform/winapi/ItemList.h"
#include "platform/winapi/WindowBehavior.h"

namespace winapi {

// A drop-down list combo box (CBS_DROPDOWNLIST): a field showing the selected
// entry and a list that drops below it. A click opens the list; choosing an
// entry there (a click, or Enter) closes it and sends CBN_CLOSEUP, then
// CBN_SELCHANGE, to the parent, also when the entry was already selected.
// With the list closed the arrow keys, Home, End and a typed first letter
// move the selection and send CBN_SELCHANGE; F4 or Alt+Down opens the list.
// Setting the selection by message notifies nobody.
class ComboBoxBehavior : public WindowBehavior {
 public:
  static constexpr ATOM kAtom = 0xC003;

  // droppedHeight: the template's height, field and list together.
  explicit ComboBoxBehavior(int droppedHeight) : mDroppedHeight(droppedHeight) {}

  ATOM Atom() const override { return kAtom; }
  const char* ClassName() const override { return "ComboBox"; }
  LRESULT Handle(Window& window, UINT message, WPARAM wParam, LPARAM lParam) override;
  void Paint(const Window& window, WidgetPainter& painter, const gfx::Rect& area) const override;
  unsigned Code(const Window& window) const override;

  const ItemList& Entries() const { return mEntries; }
  bool IsDropped() const;
  HWND List() const { return mList; }

  void DropDown(Window& combo);
  // Closes the list, choosing entry chosen (-1: none); notify false closes
  // it without a word to the parent.
  void CloseUp(Window& combo, int chosen, bool notify = true);

 private:
  LRESULT HandleListMessage(Window& combo, UINT message, WPARAM wParam, LPARAM lParam);
  void OnKey(Window& combo, WPARAM key);
  void Choose(Window& combo, int index);
  bool ForwardToList(UINT message, WPARAM wParam, LPARAM lParam);

  ItemList mEntries;
  int mDroppedHeight;
  HWND mList = nullptr;
};

}  // namespace winapi
