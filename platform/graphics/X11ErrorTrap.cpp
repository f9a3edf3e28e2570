#include "platform/graphics/X11ErrorTrap.h"

#include <X11/Xlib.h>

#include <atomic>
#include <mutex>

namespace gfx {

namespace {

// The open traps of the process, and the handler that was in place before the
// first of them opened.
std::mutex gMutex;
int gDepth = 0;
std::atomic<XErrorHandler> gHostHandler{nullptr};

// The calling thread's own.
thread_local int tDepth = 0;
thread_local int tLastError = 0;

int RecordError(Display* display, XErrorEvent* pError) {
  if (tDepth > 0) {
    tLastError = pError->error_code;
    return 0;
  }
  const XErrorHandler host = gHostHandler.load();
  return host ? host(display, pError) : 0;
}

}  // namespace

X11ErrorTrap::X11ErrorTrap(Display* display) : mDisplay(display) {
  ++tDepth;
  std::lock_guard<std::mutex> lock(gMutex);
  if (gDepth++ == 0) gHostHandler = XSetErrorHandler(RecordError);
}

X11ErrorTrap::~X11ErrorTrap() {
  if (mDisplay) XSync(mDisplay, False);
  {
    std::lock_guard<std::mutex> lock(gMutex);
    if (--gDepth == 0) XSetErrorHandler(gHostHandler.load());
  }
  --tDepth;
}

int X11ErrorTrap::LastError() { return tLastError; }

void X11ErrorTrap::ClearError() { tLastError = 0; }

}  // namespace gfx
