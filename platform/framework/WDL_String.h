#pragma once

#include <string>

// A growable text of the editor API: file names and folders of the file
// prompt, a text control's string. Never null: Get() gives "" when empty.
class WDL_String {
 public:
  WDL_String(const char* text = "") { Set(text); }

  // maxLength > 0 keeps at most that many bytes of text; a null text empties.
  void Set(const char* text, int maxLength = 0);
  void Set(const std::string& text) { mText = text; }
  void Append(const char* text, int maxLength = 0);
  // Shortens to length bytes (no-op when already shorter).
  void SetLen(int length);

  const char* Get() const { return mText.c_str(); }
  int GetLength() const { return static_cast<int>(mText.size()); }
  bool Empty() const { return mText.empty(); }

  // Path helpers; both "/" and "\" separate folders.
  // Cuts the extension: from the last "." that follows the last separator.
  void RemoveFileExtension();
  // Keeps the folder, without the trailing separator; empty without one.
  void RemoveFilePart();
  // The text after the last separator (the whole text without one).
  const char* GetFilePart() const;

  friend bool operator==(const WDL_String& x, const WDL_String& y) { return x.mText == y.mText; }

 private:
  // The position of the last separator, or npos.
  std::string::size_type LastSeparator() const;

  std::string mText;
};
