#include <cstdarg>
#include <cstdio>

#include "app/DebugPrint.h"

// There is no debugger output to speak of: the texts go to standard output
// as they are.
void DebugPrint(const char* format, ...) {
  va_list args;
  va_start(args, format);
  std::vprintf(format, args);
  va_end(args);
}
