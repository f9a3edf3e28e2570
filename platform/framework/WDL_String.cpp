/*
 * Keeps text in a std::string and edits it as a path, where both slash and backslash separate the
 * parts.
 */
#include "platform/framework/WDL_String.h"

#include <algorithm>
#include <cstring>

namespace {

std::string Prefix(const char* text, int maxLength) {
  if (!text) return std::string();
  const size_t length = std::strlen(text);
  // A maxLength of zero or less keeps everything: Prefix("abcdef", 3) gives "abc", and
  // Prefix("abcdef", 0) gives "abcdef".
  const size_t kept = maxLength > 0 ? std::min(length, static_cast<size_t>(maxLength)) : length;
  return std::string(text, kept);
}

}  // namespace

void WDL_String::Set(const char* text, int maxLength) { mText = Prefix(text, maxLength); }

void WDL_String::Append(const char* text, int maxLength) { mText += Prefix(text, maxLength); }

void WDL_String::SetLen(int length) {
  if (length >= 0 && static_cast<size_t>(length) < mText.size()) mText.resize(length);
}

std::string::size_type WDL_String::LastSeparator() const { return mText.find_last_of("/\\"); }

void WDL_String::RemoveFileExtension() {
  const auto separator = LastSeparator();
  const auto dot = mText.rfind('.');
  if (dot == std::string::npos) return;
  // A dot before the last separator belongs to a folder, so "dir.v2/file" is left alone.
  if (separator != std::string::npos && dot < separator) return;
  mText.resize(dot);
}

void WDL_String::RemoveFilePart() {
  const auto separator = LastSeparator();
  // With no separator nothing remains: "a/b/c.txt" becomes "a/b", and "c.txt" becomes empty.
  mText.resize(separator == std::string::npos ? 0 : separator);
}

const char* WDL_String::GetFilePart() const {
  const auto separator = LastSeparator();
  return mText.c_str() + (separator == std::string::npos ? 0 : separator + 1);
}
