#pragma once

#include <cstddef>
#include <string>

#include "platform/winapi/WinTypes.h"

namespace winapi {

// The editing of a one-line text field: UTF-8 text, a caret between code
// points, and a whole-text selection, which a field often starts with so
// that typing replaces what it showed.
class TextField {
 public:
  explicit TextField(const std::string& text = "", bool selectAll = false);

  const std::string& Text() const { return mText; }
  // A byte offset into Text(), always at the start of a code point.
  size_t Caret() const { return mCaret; }
  bool AllSelected() const { return mAllSelected; }

  // Replaces the text; the caret goes to its end.
  void SetText(const std::string& text, bool selectAll = false);
  // An empty text has nothing to select.
  void SelectAll(bool select) { mAllSelected = select && !mText.empty(); }

  // A key (WM_KEYDOWN): Left, Right, Home and End move the caret and drop
  // the selection; Delete removes the code point after the caret, or the
  // selection. Answers whether anything changed.
  bool OnKey(WPARAM virtualKey);
  // A typed character (WM_CHAR) goes in at the caret, in place of a
  // selection; Backspace (8) removes the code point before the caret, or
  // the selection; other control characters do nothing.
  bool OnChar(char32_t character);

 private:
  size_t PreviousCodePoint(size_t offset) const;
  size_t NextCodePoint(size_t offset) const;
  bool ReplaceSelection(const std::string& with);
  bool MoveCaret(WPARAM virtualKey);

  std::string mText;
  size_t mCaret = 0;
  bool mAllSelected = false;
};

}  // namespace winapi
