#pragma once

#include <optional>
#include <string>
#include <vector>

namespace winapi {

// The text of a profile (INI) file, line by line, as read and as it will be
// written: section headers "[name]", "key=value" lines, and everything else
// (comments starting with ';', blank lines, stray text) kept as it stands.
// Names are matched without regard to ASCII case, and blanks (spaces and
// tabs) around names and values are not part of them. The first section of
// a name counts, and in it the first key of a name.
class ProfileFile {
 public:
  // An empty file.
  ProfileFile() = default;
  static ProfileFile Parse(const std::string& text);
  std::string Text() const;

  // The value, without a pair of single or double quotes around it; empty
  // when the section or key is missing.
  std::optional<std::string> Get(const std::string& section, const std::string& key) const;
  // Replaces the key's line in place, or adds the key after the section's
  // last key, or the section (with the key) at the end of the file.
  void Set(const std::string& section, const std::string& key, const std::string& value);
  void RemoveKey(const std::string& section, const std::string& key);
  // The header and every line up to the next section.
  void RemoveSection(const std::string& section);

 private:
  struct Line {
    std::string text;
    // For a section header, its name; for a key line, its key.
    std::string name;
    enum class Kind { kOther, kSection, kKey } kind = Kind::kOther;
  };

  static Line Classify(const std::string& text);
  // The index of the section's header; -1 when missing.
  int FindSection(const std::string& section) const;
  // One past the section's last line.
  int SectionEnd(int header) const;
  int FindKey(int header, const std::string& key) const;

  std::vector<Line> mLines;
  bool mCrLf = false;
};

}  // namespace winapi
