/*
 * Keeps a menu's entries in a vector, where an index is a position in insertion order, and maps
 * every out-of-range index to a neutral answer (null, "", false) instead of touching the vector.
 */
#include "platform/framework/editor/IPopupMenu.h"

IPopupMenuItem* IPopupMenu::AddItem(const char* text, int index, int flags) {
  // Index -1 and index equal to the item count both append; for example, with 3 items,
  // AddItem("x", 3) becomes item 3.
  if (index < 0 || index >= GetNItems()) {
    mItems.emplace_back(text, flags);
    return &mItems.back();
  }
  // insert returns an iterator to the new element, so &* gives its address after any reallocation.
  return &*mItems.insert(mItems.begin() + index, IPopupMenuItem(text, flags));
}

IPopupMenuItem* IPopupMenu::AddSeparator(int index) {
  return AddItem("", index, IPopupMenuItem::kSeparator);
}

IPopupMenuItem* IPopupMenu::GetItem(int index) {
  return index >= 0 && index < GetNItems() ? &mItems[index] : nullptr;
}

const IPopupMenuItem* IPopupMenu::GetItem(int index) const {
  return index >= 0 && index < GetNItems() ? &mItems[index] : nullptr;
}

const char* IPopupMenu::GetItemText(int index) const {
  const IPopupMenuItem* pItem = GetItem(index);
  return pItem ? pItem->GetText() : "";
}

bool IPopupMenu::CheckItem(int index, bool checked) {
  IPopupMenuItem* pItem = GetItem(index);
  if (!pItem) return false;
  pItem->SetChecked(checked);
  return true;
}

void IPopupMenu::CheckItemAlone(int index) {
  // An index outside the list leaves every item unchecked.
  for (int i = 0; i < GetNItems(); ++i) mItems[i].SetChecked(i == index);
}

bool IPopupMenu::IsItemChecked(int index) const {
  const IPopupMenuItem* pItem = GetItem(index);
  return pItem && pItem->GetChecked();
}
