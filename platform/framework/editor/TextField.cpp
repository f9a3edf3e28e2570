/*
 * Keeps UTF-8 text, a caret byte offset and an all-selected flag. Editing keys act on whole code
 * points, and while everything is selected the first edit replaces the whole text. OnKey reports
 * whether anything visible changed, so its caller repaints only then.
 */
#include "platform/framework/editor/TextField.h"

namespace {

// A byte of the form 10xxxxxx continues a multi-byte UTF-8 sequence.
bool IsContinuation(char c) { return (static_cast<unsigned char>(c) & 0xc0) == 0x80; }

}  // namespace

TextField::TextField(const std::string& text, bool selectAll) { SetText(text, selectAll); }

void TextField::SetText(const std::string& text, bool selectAll) {
  mText = text;
  mCaret = mText.size();
  // Empty text never starts selected.
  mAllSelected = selectAll && !mText.empty();
}

size_t TextField::PreviousCodePoint(size_t offset) const {
  if (offset == 0) return 0;
  // For "aé" (a, C3, A9) with the caret at 3: step back to 2, a continuation byte, so on to 1.
  --offset;
  while (offset > 0 && IsContinuation(mText[offset])) --offset;
  return offset;
}

size_t TextField::NextCodePoint(size_t offset) const {
  // The end of the text is returned as is, so the caret never passes it.
  if (offset >= mText.size()) return mText.size();
  ++offset;
  while (offset < mText.size() && IsContinuation(mText[offset])) ++offset;
  return offset;
}

bool TextField::ReplaceSelection(const std::string& with) {
  // With everything selected, the whole text is replaced and the caret goes to its end.
  if (!mAllSelected) return false;
  mText = with;
  mCaret = mText.size();
  mAllSelected = false;
  return true;
}

bool TextField::OnKey(gfx::Key key, const std::string& typed) {
  switch (key) {
    case gfx::Key::kBackspace: {
      if (ReplaceSelection("")) return true;
      if (mCaret == 0) return false;
      const size_t start = PreviousCodePoint(mCaret);
      mText.erase(start, mCaret - start);
      mCaret = start;
      return true;
    }
    case gfx::Key::kDelete: {
      if (ReplaceSelection("")) return true;
      // Delete removes the code point after the caret, and the caret stays where it was.
      if (mCaret >= mText.size()) return false;
      mText.erase(mCaret, NextCodePoint(mCaret) - mCaret);
      return true;
    }
    case gfx::Key::kLeft:
    case gfx::Key::kHome:
    case gfx::Key::kRight:
    case gfx::Key::kEnd: {
      const size_t before = mCaret;
      const bool wasSelected = AllSelected();
      // Any movement key drops the selection.
      mAllSelected = false;
      if (key == gfx::Key::kHome) {
        mCaret = 0;
      } else if (key == gfx::Key::kEnd) {
        mCaret = mText.size();
      } else if (wasSelected) {
        // Leaving a selection puts the caret at its near end.
        mCaret = key == gfx::Key::kLeft ? 0 : mText.size();
      } else {
        mCaret = key == gfx::Key::kLeft ? PreviousCodePoint(mCaret) : NextCodePoint(mCaret);
      }
      // Dropping a selection counts as a change even when the caret stays, so the highlight is
      // redrawn.
      return wasSelected || mCaret != before;
    }
    default:
      break;
  }
  // Keys with no typed text and no handling above change nothing.
  if (typed.empty()) return false;
  if (ReplaceSelection(typed)) return true;
  mText.insert(mCaret, typed);
  // The caret moves by the typed bytes, landing after the inserted text.
  mCaret += typed.size();
  return true;
}
