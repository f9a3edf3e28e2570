#pragma once

#include "platform/winapi/WinTypes.h"

// Errors, the named single-instance guard, profile (INI) files, folders,
// debug output and the process's own module.

// ---- Errors: every call that fails sets the calling thread's last error.

constexpr DWORD ERROR_SUCCESS = 0;
constexpr DWORD ERROR_FILE_NOT_FOUND = 2;
constexpr DWORD ERROR_PATH_NOT_FOUND = 3;
constexpr DWORD ERROR_ACCESS_DENIED = 5;
constexpr DWORD ERROR_INVALID_HANDLE = 6;
constexpr DWORD ERROR_NOT_ENOUGH_MEMORY = 8;
constexpr DWORD ERROR_WRITE_FAULT = 29;
constexpr DWORD ERROR_HANDLE_DISK_FULL = 39;
constexpr DWORD ERROR_INVALID_PARAMETER = 87;
constexpr DWORD ERROR_DISK_FULL = 112;
constexpr DWORD ERROR_MOD_NOT_FOUND = 126;
constexpr DWORD ERROR_ALREADY_EXISTS = 183;
constexpr DWORD ERROR_NOT_OWNER = 288;
constexpr DWORD ERROR_INVALID_INDEX = 1413;
constexpr DWORD ERROR_INVALID_WINDOW_HANDLE = 1400;
constexpr DWORD ERROR_INVALID_MENU_HANDLE = 1401;
constexpr DWORD ERROR_INVALID_THREAD_ID = 1444;
constexpr DWORD ERROR_RESOURCE_NAME_NOT_FOUND = 1814;

DWORD GetLastError();
void SetLastError(DWORD error);

// ---- The named single-instance guard
//
// A named mutex is a lock file that the system releases when the process
// ends, however it ends, so a crashed instance never blocks the next start.
// The name exists for as long as a handle from CreateMutexA that created it
// stays open (in any process); ReleaseMutex gives up ownership only and
// leaves the name taken, as on Windows.

constexpr DWORD MUTEX_ALL_ACCESS = 0x1F0001;
constexpr DWORD SYNCHRONIZE = 0x00100000;

// A handle to the existing mutex of that name, or null with
// ERROR_FILE_NOT_FOUND when none exists.
HANDLE OpenMutexA(DWORD desiredAccess, BOOL inheritHandle, LPCSTR name);
// Creates the mutex, or, when the name exists, gives a handle to it and sets
// ERROR_ALREADY_EXISTS (ERROR_SUCCESS otherwise). A null name makes a mutex
// of this process only.
HANDLE CreateMutexA(LPSECURITY_ATTRIBUTES attributes, BOOL initialOwner, LPCSTR name);
// FALSE with ERROR_NOT_OWNER unless the calling thread owns the mutex.
BOOL ReleaseMutex(HANDLE mutex);
BOOL CloseHandle(HANDLE handle);

// ---- Profile (INI) files
//
// Sections and keys are matched without regard to ASCII case; blanks around
// names and values are ignored; a value in a pair of single or double quotes
// reads without them. What a file holds besides the keys written (other
// sections and keys, comments, blank lines, their order) is kept on write. A
// write replaces the file as a whole, atomically: after a crash or a failed
// write the file is either the old one or the new one, never a mix or a
// truncated one. Lines end in a line feed unless the file uses CR LF.

// The number at the start of the value: an optional sign and decimal digits,
// the rest ignored, taken modulo 2^32; def when the file, section or key is
// missing or the value starts with no digit.
UINT GetPrivateProfileIntA(LPCSTR appName, LPCSTR keyName, int def, LPCSTR fileName);
// Copies the value, or def (null: empty) when missing, into returned: at
// most size - 1 characters and a terminating zero. Answers the number of
// characters copied, terminator not counted.
DWORD GetPrivateProfileStringA(LPCSTR appName, LPCSTR keyName, LPCSTR def, LPSTR returned,
                               DWORD size, LPCSTR fileName);
// Sets key to value in section, adding either where missing (a new key goes
// after the section's last key, a new section at the end of the file);
// a null value removes the key, a null key the whole section. FALSE, with
// the old file untouched, when the file cannot be read or replaced.
BOOL WritePrivateProfileStringA(LPCSTR appName, LPCSTR keyName, LPCSTR string, LPCSTR fileName);

// ---- Files and folders

// The folder is made with the user's file-creation mask applied. FALSE with
// ERROR_ALREADY_EXISTS when something of that name exists, with
// ERROR_PATH_NOT_FOUND when the folder above it is missing.
BOOL CreateDirectoryA(LPCSTR pathName, LPSECURITY_ATTRIBUTES attributes);

// ---- Process and threads

// Writes the text to standard error as it is, a CR LF pair becoming a line
// feed.
void OutputDebugStringA(LPCSTR text);
// The program's own module for a null name; null (ERROR_MOD_NOT_FOUND) for
// any other name.
HMODULE GetModuleHandleA(LPCSTR moduleName);
void Sleep(DWORD milliseconds);
// The system's id of the calling thread. A thread has a message queue from
// its first call of this or of any window or message call.
DWORD GetCurrentThreadId();
