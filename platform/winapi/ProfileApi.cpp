// The profile (INI) file calls of WinBase.h.

#include <cerrno>
#include <cstring>
#include <optional>
#include <string>

#include "platform/winapi/AtomicFile.h"
#include "platform/winapi/ProfileFile.h"
#include "platform/winapi/WinBase.h"

using winapi::AtomicFile;
using winapi::ProfileFile;

namespace {

// The file's profile; a missing or unreadable file reads as empty.
ProfileFile Load(const char* fileName) {
  std::string text;
  return fileName && AtomicFile::Read(fileName, &text) ? ProfileFile::Parse(text) : ProfileFile();
}

std::optional<std::string> ValueOf(LPCSTR appName, LPCSTR keyName, LPCSTR fileName) {
  // A null section, key or file name reads as missing, so the callers fall back to their defaults.
  if (!appName || !keyName || !fileName) return std::nullopt;
  return Load(fileName).Get(appName, keyName);
}

// Maps the errno left by reading or replacing the file to the nearest Windows error code; any
// value not listed here reports ERROR_WRITE_FAULT.
DWORD ErrorOf(int error) {
  switch (error) {
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
      return ERROR_DISK_FULL;
    case EACCES:
    case EPERM:
    case EROFS:
      return ERROR_ACCESS_DENIED;
    case ENOENT:
    case ENOTDIR:
      return ERROR_PATH_NOT_FOUND;
    default:
      return ERROR_WRITE_FAULT;
  }
}

}  // namespace

UINT GetPrivateProfileIntA(LPCSTR appName, LPCSTR keyName, int def, LPCSTR fileName) {
  const std::optional<std::string> value = ValueOf(appName, keyName, fileName);
  if (!value) return static_cast<UINT>(def);
  const char* p = value->c_str();
  const bool negative = *p == '-';
  if (*p == '-' || *p == '+') ++p;
  // The value may have an optional sign and then needs at least one digit: "abc" or "-" gives def.
  // Digits stop at the first non-digit, so "12x" gives 12.
  if (*p < '0' || *p > '9') return static_cast<UINT>(def);
  // Modulo 2^32, as an unsigned sum wraps.
  UINT number = 0;
  for (; *p >= '0' && *p <= '9'; ++p) number = number * 10u + static_cast<UINT>(*p - '0');
  // A negative value comes back as its UINT bit pattern: "-5" gives 0u - 5, which is 4294967291.
  return negative ? 0u - number : number;
}

DWORD GetPrivateProfileStringA(LPCSTR appName, LPCSTR keyName, LPCSTR def, LPSTR returned,
                               DWORD size, LPCSTR fileName) {
  // Without a buffer nothing can be written, so the count returned is 0.
  if (!returned || size == 0) return 0;
  std::optional<std::string> value = ValueOf(appName, keyName, fileName);
  if (!value) {
    // A default loses its trailing blanks, as on Windows.
    std::string fallback = def ? def : "";
    // For an all-blank default, find_last_not_of gives npos and npos + 1 wraps to 0, which empties
    // the string.
    fallback.erase(fallback.find_last_not_of(" \t") + 1);
    value = fallback;
  }
  // One byte is kept for the terminator: with size 4 and value "hello", "hel" is copied and 3 is
  // returned.
  const size_t count = std::min<size_t>(value->size(), size - 1);
  std::memcpy(returned, value->data(), count);
  returned[count] = '\0';
  return static_cast<DWORD>(count);
}

BOOL WritePrivateProfileStringA(LPCSTR appName, LPCSTR keyName, LPCSTR string, LPCSTR fileName) {
  if (!appName || !fileName) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  std::string oldText;
  const bool exists = AtomicFile::Read(fileName, &oldText);
  if (!exists && errno != ENOENT) {
    // An unreadable file is not replaced by one that lacks what it held.
    SetLastError(ErrorOf(errno));
    return FALSE;
  }
  ProfileFile profile = ProfileFile::Parse(oldText);
  // A null key removes the whole section; a null string removes only that key.
  if (!keyName) {
    profile.RemoveSection(appName);
  } else if (!string) {
    profile.RemoveKey(appName, keyName);
  } else {
    profile.Set(appName, keyName, string);
  }
  const std::string newText = profile.Text();
  // The write is skipped when the text is unchanged. A missing file whose new text is empty is
  // also left uncreated; a missing file with new text is written.
  if (newText == oldText && (exists || newText.empty())) return TRUE;
  // The errno left by the failed replace decides the error reported.
  if (!AtomicFile::Replace(fileName, newText)) {
    SetLastError(ErrorOf(errno));
    return FALSE;
  }
  return TRUE;
}
