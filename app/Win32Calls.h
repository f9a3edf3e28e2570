#pragma once

#include <cstdint>

// The Win32-style calls the program's settings and debug texts go through,
// with their Windows names, signatures and meaning. The platform layer the
// program is linked with defines them.

using BOOL = int;
using INT = int;
using UINT = unsigned int;
using DWORD = uint32_t;
using HRESULT = int32_t;
using HWND = void*;
using HANDLE = void*;
using LPCSTR = const char*;
using LPSTR = char*;
struct SECURITY_ATTRIBUTES;
using LPSECURITY_ATTRIBUTES = SECURITY_ATTRIBUTES*;

constexpr HRESULT S_OK = 0;
constexpr int MAX_PATH = 260;
constexpr int CSIDL_LOCAL_APPDATA = 0x001C;
// Asks the folder query to create the folder when it is missing.
constexpr int CSIDL_FLAG_CREATE = 0x8000;
constexpr DWORD SHGFP_TYPE_CURRENT = 0;

UINT GetPrivateProfileIntA(LPCSTR appName, LPCSTR keyName, INT defaultValue, LPCSTR fileName);
DWORD GetPrivateProfileStringA(LPCSTR appName, LPCSTR keyName, LPCSTR defaultText,
                               LPSTR returnedText, DWORD size, LPCSTR fileName);
BOOL WritePrivateProfileStringA(LPCSTR appName, LPCSTR keyName, LPCSTR text, LPCSTR fileName);
// Fills path, a buffer of MAX_PATH characters.
HRESULT SHGetFolderPathA(HWND owner, int folder, HANDLE token, DWORD flags, LPSTR path);
BOOL CreateDirectoryA(LPCSTR pathName, LPSECURITY_ATTRIBUTES securityAttributes);
void OutputDebugStringA(LPCSTR outputText);
