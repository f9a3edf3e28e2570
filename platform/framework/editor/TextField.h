#pragma once

#include <cstddef>
#include <string>

#include "platform/graphics/WindowEvent.h"

// The editing of a one-line text field: UTF-8 text, a caret between code
// points, and a whole-text selection, which a field starts with so that
// typing replaces what it showed.
class TextField {
 public:
  explicit TextField(const std::string& text = "", bool selectAll = false);

  const std::string& Text() const { return mText; }
  // A byte offset into Text(), always at the start of a code point.
  size_t Caret() const { return mCaret; }
  bool AllSelected() const { return mAllSelected; }

  // Replaces the text; the caret goes to its end.
  void SetText(const std::string& text, bool selectAll = false);

  // Applies a key: typed text is inserted (replacing a selection),
  // Backspace and Delete remove a code point or the selection, Left, Right,
  // Home and End move the caret and drop the selection. Answers whether
  // anything changed.
  bool OnKey(gfx::Key key, const std::string& typed);

 private:
  size_t PreviousCodePoint(size_t offset) const;
  size_t NextCodePoint(size_t offset) const;
  bool ReplaceSelection(const std::string& with);

  std::string mText;
  size_t mCaret = 0;
  bool mAllSelected = false;
};
