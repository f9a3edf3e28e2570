#pragma once

#include <string>
#include <vector>

#include "platform/winapi/WinTypes.h"

namespace winapi {

// The entries of a list control (a combo box's, a list box's) and which of
// them is selected, as both controls' messages read and change them: wParam
// and lParam as the messages carry them, -1 (CB_ERR, LB_ERR) for a failure.
class ItemList {
 public:
  const std::vector<std::string>& Items() const { return mItems; }
  int Count() const { return static_cast<int>(mItems.size()); }
  // -1 for none.
  int Selection() const { return mSelection; }
  bool Contains(int index) const { return index >= 0 && index < Count(); }
  // "" for none.
  std::string SelectedText() const { return Contains(mSelection) ? mItems[mSelection] : ""; }

  // The new entry's index; -1 without a text.
  LRESULT Add(LPARAM text);
  void Clear();
  // An index outside the list selects nothing; answers the selection or -1.
  LRESULT SetSelection(WPARAM index);
  // As on Windows the buffer must hold the whole text, which TextLength
  // tells; answers the length copied.
  LRESULT CopyText(WPARAM index, LPARAM buffer) const;
  LRESULT TextLength(WPARAM index) const;
  // The first entry after start (wrapping round to it; any index outside the
  // list searches it all from the top) whose whole text is text, case not
  // regarded.
  LRESULT FindExact(WPARAM start, LPARAM text) const;
  // The first entry after from (wrapping round) whose text starts with the
  // typed character, case not regarded; -1 when none or for a character
  // beyond ASCII.
  int NextStartingWith(int from, WPARAM character) const;

 private:
  std::vector<std::string> mItems;
  int mSelection = -1;
};

}  // namespace winapi
