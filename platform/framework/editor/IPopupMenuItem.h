/*
 * One menu entry's text and its bit flags, where the flags combine. kTitle | kChecked is 6, a
 * checked heading.
 */
#pragma once

#include <string>

// One entry of an IPopupMenu: a text with flags, or a separator line.
class IPopupMenuItem {
 public:
  enum Flags { kNoFlags = 0, kDisabled = 1, kTitle = 2, kChecked = 4, kSeparator = 8 };

  explicit IPopupMenuItem(const char* text, int flags = kNoFlags)
      : mText(text ? text : ""), mFlags(flags) {}

  const char* GetText() const { return mText.c_str(); }
  // Titles and separators count as disabled whatever kDisabled holds, so SetEnabled(true) can't
  // make them selectable.
  bool GetEnabled() const { return !(mFlags & (kDisabled | kTitle | kSeparator)); }
  bool GetChecked() const { return (mFlags & kChecked) != 0; }
  bool GetIsTitle() const { return (mFlags & kTitle) != 0; }
  bool GetIsSeparator() const { return (mFlags & kSeparator) != 0; }
  int GetFlags() const { return mFlags; }

  // A null text is stored as "", so GetText never returns null.
  void SetText(const char* text) { mText = text ? text : ""; }
  void SetChecked(bool checked) { mFlags = checked ? (mFlags | kChecked) : (mFlags & ~kChecked); }
  void SetEnabled(bool enabled) { mFlags = enabled ? (mFlags & ~kDisabled) : (mFlags | kDisabled); }

 private:
  std::string mText;
  int mFlags;
};
