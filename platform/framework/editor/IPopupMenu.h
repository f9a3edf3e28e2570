#pragma once

#include <vector>

#include "platform/framework/editor/IPopupMenuItem.h"

// A pop-up menu's entries and, once shown, the index of the entry chosen.
// Build it, hand it to IGraphics::CreateIPopupMenu, read GetChosenItemIdx.
class IPopupMenu {
 public:
  // Inserts before index, or appends when index is outside the list; gives
  // the new item (valid until the next insertion).
  IPopupMenuItem* AddItem(const char* text, int index = -1, int flags = IPopupMenuItem::kNoFlags);
  IPopupMenuItem* AddSeparator(int index = -1);
  void RemoveItems() { mItems.clear(); }

  int GetNItems() const { return static_cast<int>(mItems.size()); }
  // Null out of range.
  IPopupMenuItem* GetItem(int index);
  const IPopupMenuItem* GetItem(int index) const;
  // "" out of range.
  const char* GetItemText(int index) const;

  // False out of range.
  bool CheckItem(int index, bool checked);
  // Checks index and clears every other check mark.
  void CheckItemAlone(int index);
  bool IsItemChecked(int index) const;

  // -1 until an item is chosen.
  void SetChosenItemIdx(int index) { mChosenItemIdx = index; }
  int GetChosenItemIdx() const { return mChosenItemIdx; }

 private:
  std::vector<IPopupMenuItem> mItems;
  int mChosenItemIdx = -1;
};
