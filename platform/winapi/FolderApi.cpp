// Folders: SHGetFolderPathA and CreateDirectoryA.

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "platform/winapi/ShellFolders.h"
#include "platform/winapi/WinBase.h"

namespace {

// $HOME, else the password database's entry; empty when neither gives one.
std::string HomeFolder() {
  const char* home = std::getenv("HOME");
  if (home && home[0]) return home;
  long size = sysconf(_SC_GETPW_R_SIZE_MAX);
  std::vector<char> buffer(size > 0 ? static_cast<size_t>(size) : 16384);
  passwd entry{};
  passwd* pFound = nullptr;
  if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &pFound) == 0 && pFound &&
      pFound->pw_dir && pFound->pw_dir[0]) {
    return pFound->pw_dir;
  }
  return "";
}

std::string ConfigFolder() {
  // The XDG base-directory rules ignore a relative path here.
  const char* config = std::getenv("XDG_CONFIG_HOME");
  if (config && config[0] == '/') return config;
  const std::string home = HomeFolder();
  return home.empty() ? "" : home + "/.config";
}

// Makes the folder and any missing folders above it, private to the user as
// the XDG base-directory rules ask for the configuration folder.
void MakeFolders(const std::string& path) {
  for (size_t slash = path.find('/', 1);; slash = path.find('/', slash + 1)) {
    mkdir(path.substr(0, slash).c_str(), 0700);
    if (slash == std::string::npos) return;
  }
}

bool IsFolder(const std::string& path) {
  struct stat status;
  return stat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

}  // namespace

std::string winapi::ConfigHomeFolder() {
  std::string found = ConfigFolder();
  while (found.size() > 1 && found.back() == '/') found.pop_back();
  if (found.empty()) return "";
  MakeFolders(found);
  return IsFolder(found) ? found : "";
}

HRESULT SHGetFolderPathA(HWND /*owner*/, int folder, HANDLE /*token*/, DWORD /*flags*/,
                         LPSTR path) {
  if (folder != CSIDL_LOCAL_APPDATA || !path) return E_INVALIDARG;
  const std::string found = winapi::ConfigHomeFolder();
  if (found.empty() || found.size() >= static_cast<size_t>(MAX_PATH)) return E_FAIL;
  std::memcpy(path, found.c_str(), found.size() + 1);
  return S_OK;
}

BOOL CreateDirectoryA(LPCSTR pathName, LPSECURITY_ATTRIBUTES /*attributes*/) {
  if (!pathName) {
    SetLastError(ERROR_PATH_NOT_FOUND);
    return FALSE;
  }
  // 0777 under the user's mask, as a new folder gets from any other program.
  if (mkdir(pathName, 0777) == 0) return TRUE;
  switch (errno) {
    case EEXIST:
      SetLastError(ERROR_ALREADY_EXISTS);
      break;
    case ENOENT:
    case ENOTDIR:
      SetLastError(ERROR_PATH_NOT_FOUND);
      break;
    default:
      SetLastError(ERROR_ACCESS_DENIED);
      break;
  }
  return FALSE;
}
