#pragma once

#include <string>

#include "platform/winapi/WinTypes.h"

// The user's folders. On this platform the local application-data folder is
// the user's configuration folder: $XDG_CONFIG_HOME when it is set to an
// absolute path, else .config in the home folder ($HOME, else the password
// database's entry). It is made (private to the user) when missing, as the
// folder always exists on Windows.

constexpr int CSIDL_LOCAL_APPDATA = 0x001c;
constexpr DWORD SHGFP_TYPE_CURRENT = 0;

namespace winapi {

// The user's configuration folder (the XDG base-directory rules'
// $XDG_CONFIG_HOME), which SHGetFolderPathA answers for the local
// application-data folder: without a trailing slash and without its bound of
// MAX_PATH characters; made when missing. Empty when no home folder can be
// found or the folder cannot be made.
std::string ConfigHomeFolder();

}  // namespace winapi

// Copies the folder's path, without a trailing slash, into path (MAX_PATH
// characters with the terminator). S_OK; E_FAIL when no home folder can be
// found, the folder cannot be made or the path does not fit; E_INVALIDARG for
// another folder.
HRESULT SHGetFolderPathA(HWND owner, int folder, HANDLE token, DWORD flags, LPSTR path);
