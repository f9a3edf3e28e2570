// wsprintfA, bounded as the Windows call is.

#include <cstdarg>
#include <cstdio>

#include "platform/winapi/WinUser.h"

namespace {

// Windows writes at most this many bytes, the terminator included.
constexpr int kLimit = 1024;

}  // namespace

int wsprintfA(LPSTR buffer, LPCSTR format, ...) {
  if (!buffer || !format) return 0;
  va_list arguments;
  va_start(arguments, format);
  const int wanted = std::vsnprintf(buffer, kLimit, format, arguments);
  va_end(arguments);
  if (wanted < 0) {
    buffer[0] = '\0';
    return 0;
  }
  return wanted < kLimit ? wanted : kLimit - 1;
}
