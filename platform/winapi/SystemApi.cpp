// Errors, the module, threads, debug output and the common controls.

#include <time.h>

#include <cerrno>
#include <cstdio>
#include <functional>
#include <string>
#include <utility>

#include "platform/winapi/CommonControls.h"
#include "platform/winapi/Hooks.h"
#include "platform/winapi/MessageQueue.h"
#include "platform/winapi/WinBase.h"

namespace {

thread_local DWORD gLastError = ERROR_SUCCESS;

// The one module of the program: any non-null value serves.
HMODULE const kProgramModule = reinterpret_cast<HMODULE>(static_cast<ULONG_PTR>(0x400000));

}  // namespace

DWORD GetLastError() { return gLastError; }

void SetLastError(DWORD error) { gLastError = error; }

void OutputDebugStringA(LPCSTR text) {
  if (!text) return;
  if (const auto& hook = winapi::Hooks::Instance().debugOutput) {
    hook(text);
    return;
  }
  std::string out;
  for (const char* p = text; *p; ++p) {
    if (p[0] == '\r' && p[1] == '\n') continue;
    out += *p;
  }
  std::fputs(out.c_str(), stderr);
  std::fflush(stderr);
}

HMODULE GetModuleHandleA(LPCSTR moduleName) {
  if (moduleName) {
    SetLastError(ERROR_MOD_NOT_FOUND);
    return nullptr;
  }
  return kProgramModule;
}

void Sleep(DWORD milliseconds) {
  timespec wait{static_cast<time_t>(milliseconds / 1000),
                static_cast<long>(milliseconds % 1000) * 1000000L};
  while (nanosleep(&wait, &wait) != 0 && errno == EINTR) {
  }
}

DWORD GetCurrentThreadId() {
  // A thread that tells its id may be sent thread messages at once.
  winapi::MessageQueue::ForCurrentThread();
  return winapi::MessageQueue::SystemThreadId();
}

void InitCommonControls() {}
