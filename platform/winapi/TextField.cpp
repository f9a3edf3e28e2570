/*
 * Keeps a UTF-8 string, a byte-offset caret and an all-or-nothing selection, and applies keys and
 * typed characters to them. Caret steps skip over continuation bytes, so the caret stays on the
 * start of a code point. Every edit first tries ReplaceSelection, and every move clears the
 * selection through MoveCaret.
 */
#include "platform/winapi/TextField.h"

#include "platform/graphics/Utf8.h"
#include "platform/winapi/WinUser.h"

namespace winapi {

namespace {

// A continuation byte has the form 10xxxxxx.
bool IsContinuation(char c) { return (static_cast<unsigned char>(c) & 0xc0) == 0x80; }

constexpr char32_t kBackspace = 0x08;

}  // namespace

TextField::TextField(const std::string& text, bool selectAll) { SetText(text, selectAll); }

void TextField::SetText(const std::string& text, bool selectAll) {
  mText = text;
  mCaret = mText.size();
  SelectAll(selectAll);
}

size_t TextField::PreviousCodePoint(size_t offset) const {
  if (offset == 0) return 0;
  --offset;
  while (offset > 0 && IsContinuation(mText[offset])) --offset;
  return offset;
}

size_t TextField::NextCodePoint(size_t offset) const {
  if (offset >= mText.size()) return mText.size();
  ++offset;
  while (offset < mText.size() && IsContinuation(mText[offset])) ++offset;
  return offset;
}

bool TextField::ReplaceSelection(const std::string& with) {
  // Without a selection, the caller edits at the caret instead.
  if (!mAllSelected) return false;
  mText = with;
  mCaret = mText.size();
  mAllSelected = false;
  return true;
}

bool TextField::MoveCaret(WPARAM virtualKey) {
  const size_t before = mCaret;
  const bool wasSelected = mAllSelected;
  mAllSelected = false;
  if (virtualKey == VK_HOME) {
    mCaret = 0;
  } else if (virtualKey == VK_END) {
    mCaret = mText.size();
  } else if (wasSelected) {
    // Leaving a selection puts the caret at its near end.
    mCaret = virtualKey == VK_LEFT ? 0 : mText.size();
  } else {
    mCaret = virtualKey == VK_LEFT ? PreviousCodePoint(mCaret) : NextCodePoint(mCaret);
  }
  // Dropping a selection counts as a change even when the caret stays where it was.
  return wasSelected || mCaret != before;
}

bool TextField::OnKey(WPARAM virtualKey) {
  switch (virtualKey) {
    case VK_LEFT:
    case VK_RIGHT:
    case VK_HOME:
    case VK_END:
      return MoveCaret(virtualKey);
    case VK_DELETE:
      if (ReplaceSelection("")) return true;
      // Delete at the end of the text changes nothing.
      if (mCaret >= mText.size()) return false;
      mText.erase(mCaret, NextCodePoint(mCaret) - mCaret);
      return true;
    default:
      return false;
  }
}

bool TextField::OnChar(char32_t character) {
  if (character == kBackspace) {
    if (ReplaceSelection("")) return true;
    if (mCaret == 0) return false;
    const size_t start = PreviousCodePoint(mCaret);
    mText.erase(start, mCaret - start);
    mCaret = start;
    return true;
  }
  // Control characters and DEL are refused, and so is a character whose encoding comes out empty.
  if (character < 0x20 || character == 0x7f) return false;
  const std::string typed = gfx::EncodeUtf8(character);
  if (typed.empty()) return false;
  if (ReplaceSelection(typed)) return true;
  mText.insert(mCaret, typed);
  // The caret moves past every inserted byte; for é that is 2 bytes.
  mCaret += typed.size();
  return true;
}

}  // namespace winapi
