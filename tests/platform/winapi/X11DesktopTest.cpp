#include <gtest/gtest.h>

#include "platform/graphics/X11ErrorTrap.h"
#include "platform/winapi/X11Desktop.h"

// After gtest, whose names Xlib's macros (None, Bool) would replace.
#include <X11/Xlib.h>

namespace {

int gHostErrors = 0;
int HostHandler(Display* /*display*/, XErrorEvent* /*error*/) {
  ++gHostErrors;
  return 0;
}

// The desktop shares the process's one error handler with the editor's
// windows and with the host: its calls on a window that went away are its
// own business, inside a window's trap or not, and the host's handler is
// back, and hears the host's errors, once they are done.
TEST(X11DesktopTest, CallsOnAGoneWindowStayOutOfTheHostsErrorHandler) {
  const std::unique_ptr<winapi::X11Desktop> desktop = winapi::X11Desktop::Open(nullptr);
  if (!desktop) GTEST_SKIP() << "no X display";
  Display* display = XOpenDisplay(nullptr);
  ASSERT_TRUE(display);
  const XErrorHandler previous = XSetErrorHandler(HostHandler);
  gHostErrors = 0;
  const Window gone =
      XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 10, 10, 0, 0, 0);
  XDestroyWindow(display, gone);
  XSync(display, False);

  {
    gfx::X11ErrorTrap window;
    desktop->Move(gone, 1, 1);
  }
  desktop->SetTitle(gone, "gone");
  RECT rect{};
  EXPECT_FALSE(desktop->Geometry(gone, &rect));
  EXPECT_EQ(gHostErrors, 0);

  XMapWindow(display, gone);
  XSync(display, False);
  EXPECT_EQ(gHostErrors, 1);

  EXPECT_EQ(XSetErrorHandler(previous), &HostHandler);
  XCloseDisplay(display);
}

}  // namespace
