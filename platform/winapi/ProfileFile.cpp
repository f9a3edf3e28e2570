/*
 * Parses profile text into classified lines, answers lookups by scanning them, and edits the line
 * list in place so that untouched lines keep their text. Parse splits on '\n', strips one trailing
 * '\r' per line and records whether any CRLF was seen. Text then ends every line with that one
 * newline, so a mixed file comes back all CRLF, and a last line without a newline gains one. Each
 * lookup runs FindSection first, then FindKey within the range that SectionEnd bounds. Set,
 * RemoveKey and RemoveSection work on those same indices.
 */
#include "platform/winapi/ProfileFile.h"

#include <strings.h>

namespace winapi {

namespace {

// Strips spaces and tabs only; an all-blank string becomes empty.
std::string Trim(const std::string& text) {
  const size_t first = text.find_first_not_of(" \t");
  if (first == std::string::npos) return "";
  const size_t last = text.find_last_not_of(" \t");
  return text.substr(first, last - first + 1);
}

bool Same(const std::string& a, const std::string& b) {
  return strcasecmp(a.c_str(), b.c_str()) == 0;
}

std::string Unquoted(const std::string& value) {
  // Quotes come off only when both ends carry the same quote character: 'a' gives a, but 'a" stays
  // as it is.
  const bool quoted = value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
                      value.back() == value.front();
  return quoted ? value.substr(1, value.size() - 2) : value;
}

}  // namespace

ProfileFile::Line ProfileFile::Classify(const std::string& text) {
  Line line;
  line.text = text;
  const std::string trimmed = Trim(text);
  // A line whose first non-blank character is '[' is a header. Without a ']' the name runs to the
  // end of the line, so "[ab" names ab, and text after ']' is ignored.
  if (!trimmed.empty() && trimmed.front() == '[') {
    const size_t close = trimmed.find(']');
    line.kind = Line::Kind::kSection;
    line.name = Trim(trimmed.substr(1, close == std::string::npos ? std::string::npos : close - 1));
    return line;
  }
  const size_t equals = trimmed.find('=');
  // A key line needs an '=' and must not start with ';'. A line such as "=x" is a key with an
  // empty name.
  if (!trimmed.empty() && trimmed.front() != ';' && equals != std::string::npos) {
    line.kind = Line::Kind::kKey;
    line.name = Trim(trimmed.substr(0, equals));
  }
  return line;
}

ProfileFile ProfileFile::Parse(const std::string& text) {
  ProfileFile file;
  size_t start = 0;
  // Text ending in '\n' yields no empty last line, because start moves past text.size().
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') {
      line.pop_back();
      file.mCrLf = true;
    }
    file.mLines.push_back(Classify(line));
    start = end + 1;
  }
  return file;
}

std::string ProfileFile::Text() const {
  const char* newline = mCrLf ? "\r\n" : "\n";
  std::string text;
  for (const Line& line : mLines) text += line.text + newline;
  return text;
}

int ProfileFile::FindSection(const std::string& section) const {
  for (size_t i = 0; i < mLines.size(); ++i) {
    if (mLines[i].kind == Line::Kind::kSection && Same(mLines[i].name, section)) {
      return static_cast<int>(i);
    }
  }
  return -1;
}

int ProfileFile::SectionEnd(int header) const {
  // A section runs until the next header or the end of the file. Lines before the first header
  // belong to no section.
  int end = header + 1;
  while (end < static_cast<int>(mLines.size()) && mLines[end].kind != Line::Kind::kSection) ++end;
  return end;
}

int ProfileFile::FindKey(int header, const std::string& key) const {
  const int end = SectionEnd(header);
  for (int i = header + 1; i < end; ++i) {
    if (mLines[i].kind == Line::Kind::kKey && Same(mLines[i].name, key)) return i;
  }
  return -1;
}

std::optional<std::string> ProfileFile::Get(const std::string& section,
                                            const std::string& key) const {
  const int header = FindSection(section);
  const int line = header < 0 ? -1 : FindKey(header, key);
  if (line < 0) return std::nullopt;
  const std::string& text = mLines[line].text;
  // The value is everything after the first '=', so "a=b=c" reads as "b=c". Blanks are trimmed
  // before unquoting, so blanks inside the quotes stay.
  return Unquoted(Trim(text.substr(text.find('=') + 1)));
}

void ProfileFile::Set(const std::string& section, const std::string& key,
                      const std::string& value) {
  // The new line is classified exactly as a line read from a file, so later lookups match it by
  // its trimmed name.
  const Line entry = Classify(key + "=" + value);
  const int header = FindSection(section);
  if (header < 0) {
    // A missing section is appended, with its key, at the end of the file.
    mLines.push_back(Classify("[" + section + "]"));
    mLines.push_back(entry);
    return;
  }
  const int existing = FindKey(header, key);
  if (existing >= 0) {
    // The whole line is replaced, so any spacing or quoting it had is lost.
    mLines[existing] = entry;
    return;
  }
  // After the last key, so that blank lines and comments closing the
  // section stay where they are.
  int after = header;
  // When the section has no keys yet, after stays at the header and the key goes directly below
  // it.
  for (int i = header + 1; i < SectionEnd(header); ++i) {
    if (mLines[i].kind == Line::Kind::kKey) after = i;
  }
  mLines.insert(mLines.begin() + after + 1, entry);
}

void ProfileFile::RemoveKey(const std::string& section, const std::string& key) {
  const int header = FindSection(section);
  const int line = header < 0 ? -1 : FindKey(header, key);
  // Only the first matching key is removed; a later duplicate then becomes the one Get finds.
  if (line >= 0) mLines.erase(mLines.begin() + line);
}

void ProfileFile::RemoveSection(const std::string& section) {
  const int header = FindSection(section);
  // Comments and blank lines up to the next header go along with the section.
  if (header >= 0) mLines.erase(mLines.begin() + header, mLines.begin() + SectionEnd(header));
}

}  // namespace winapi
