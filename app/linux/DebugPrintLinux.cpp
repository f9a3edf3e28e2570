/*
 * Formats a debug message, cut to 4093 characters, and hands it to the debugger output ending in
 * exactly one CR LF.
 */
#include <cctype>
#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "app/DebugPrint.h"
#include "platform/winapi/Windows.h"

namespace {

constexpr size_t kMaxTextLength = 4093;

}  // namespace

void DebugPrint(const char* format, ...) {
  // The text, the line end and the terminator.
  char text[kMaxTextLength + 3];
  va_list args;
  va_start(args, format);
  std::vsnprintf(text, kMaxTextLength + 1, format, args);
  va_end(args);
  size_t length = std::strlen(text);
  while (length > 0 && std::isspace(static_cast<unsigned char>(text[length - 1]))) --length;
  // Trailing whitespace is already gone, so a text ending in a newline gets one line end, not two;
  // the three bytes fit even at 4093 characters.
  std::memcpy(text + length, "\r\n", 3);
  OutputDebugStringA(text);
}
