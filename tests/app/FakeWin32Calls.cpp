/*
 * Stands in for the Win32 profile, folder and debug-output calls, using plain files and two
 * globals. Each profile call rereads the whole file with ReadLines. Find then locates the section
 * header, the key's line and the end of the section, and a write rewrites the whole file.
 * SHGetFolderPathA answers with the folder the test set, and OutputDebugStringA appends to the
 * text the test reads back.
 */
#include "FakeWin32Calls.h"

#include <sys/stat.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/Win32Calls.h"

namespace {

std::string gFolder;
std::string gDebugTexts;

std::vector<std::string> ReadLines(const char* file) {
  std::vector<std::string> lines;
  std::ifstream in(file);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

bool IsSection(const std::string& line, const char* name) {
  return line == std::string("[") + name + "]";
}

// Where a key stands: the line of its section's header, its own line and
// the line after the section; -1 for what is not there.
struct Place {
  int header = -1;
  int key = -1;
  int end = -1;
};

Place Find(const std::vector<std::string>& lines, const char* section, const char* key) {
  Place place;
  for (int i = 0; i < static_cast<int>(lines.size()); ++i) {
    const std::string& line = lines[i];
    // Any bracketed line closes the section found so far, and only the first header with this name
    // counts: a key in a repeated section is neither found nor overwritten.
    if (!line.empty() && line[0] == '[') {
      if (place.header >= 0 && place.end < 0) place.end = i;
      if (IsSection(line, section) && place.header < 0) place.header = i;
      continue;
    }
    // Only the first matching line in the section counts, and the '=' is part of the comparison,
    // so key "sr" does not match "srx=1", nor "sr =1" with a space.
    if (place.header >= 0 && place.end < 0 && place.key < 0 &&
        line.compare(0, std::strlen(key) + 1, std::string(key) + "=") == 0) {
      place.key = i;
    }
  }
  // The file's last section ends at lines.size(), which is where a write of a new key inserts it.
  if (place.header >= 0 && place.end < 0) place.end = static_cast<int>(lines.size());
  return place;
}

bool Lookup(const char* section, const char* key, const char* file, std::string* value) {
  const std::vector<std::string> lines = ReadLines(file);
  const Place place = Find(lines, section, key);
  if (place.key < 0) return false;
  *value = lines[place.key].substr(std::strlen(key) + 1);
  return true;
}

}  // namespace

namespace fakewin32 {

void SetLocalAppDataFolder(const std::string& folder) { gFolder = folder; }
std::string DebugTexts() { return gDebugTexts; }
void ClearDebugTexts() { gDebugTexts.clear(); }

}  // namespace fakewin32

UINT GetPrivateProfileIntA(LPCSTR appName, LPCSTR keyName, INT defaultValue, LPCSTR fileName) {
  std::string value;
  if (!Lookup(appName, keyName, fileName, &value)) return static_cast<UINT>(defaultValue);
  // A value that does not start with digits reads as 0, and a negative value wraps on the cast to
  // UINT.
  return static_cast<UINT>(std::strtol(value.c_str(), nullptr, 10));
}

DWORD GetPrivateProfileStringA(LPCSTR appName, LPCSTR keyName, LPCSTR defaultText,
                               LPSTR returnedText, DWORD size, LPCSTR fileName) {
  std::string value;
  if (!Lookup(appName, keyName, fileName, &value)) value = defaultText ? defaultText : "";
  // With size 0 nothing is written. Otherwise the text is cut to size - 1 characters so the
  // terminator fits, and the count excludes it: size 4 and value "44100" give "441" and 3.
  if (size == 0) return 0;
  const size_t copied = std::min<size_t>(value.size(), size - 1);
  std::memcpy(returnedText, value.data(), copied);
  returnedText[copied] = '\0';
  return static_cast<DWORD>(copied);
}

BOOL WritePrivateProfileStringA(LPCSTR appName, LPCSTR keyName, LPCSTR text, LPCSTR fileName) {
  std::vector<std::string> lines = ReadLines(fileName);
  const Place place = Find(lines, appName, keyName);
  const std::string line = std::string(keyName) + "=" + text;
  if (place.key >= 0) {
    lines[place.key] = line;
  } else if (place.header >= 0) {
    // A key missing from an existing section goes at the section's end, just before the next
    // header.
    lines.insert(lines.begin() + place.end, line);
  } else {
    // When the section does not exist, its header and the key are appended at the end of the file.
    lines.push_back(std::string("[") + appName + "]");
    lines.push_back(line);
  }
  // The whole file is rewritten with a newline after every line, even if the old last line had
  // none.
  std::ofstream out(fileName);
  for (const std::string& each : lines) out << each << "\n";
  return out.good() ? 1 : 0;
}

HRESULT SHGetFolderPathA(HWND, int, HANDLE, DWORD, LPSTR path) {
  // Answers -1 when no folder was set, or when the folder and its terminator would not fit in
  // MAX_PATH.
  if (gFolder.empty() || gFolder.size() >= static_cast<size_t>(MAX_PATH)) return -1;
  std::strcpy(path, gFolder.c_str());
  return S_OK;
}

BOOL CreateDirectoryA(LPCSTR pathName, LPSECURITY_ATTRIBUTES) {
  // Only the last folder of the path is made, and a folder that already exists gives 0.
  return mkdir(pathName, 0777) == 0 ? 1 : 0;
}

void OutputDebugStringA(LPCSTR outputText) { gDebugTexts += outputText; }
