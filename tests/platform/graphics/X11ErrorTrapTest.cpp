#include <gtest/gtest.h>

#include "platform/graphics/X11ErrorTrap.h"

// After gtest, whose names Xlib's macros (None, Bool) would replace.
#include <X11/Xlib.h>

#include <future>
#include <optional>
#include <thread>

namespace {

// The host's own handler, which counts what reaches it.
int gHostErrors = 0;
int HostHandler(Display* /*display*/, XErrorEvent* /*error*/) {
  ++gHostErrors;
  return 0;
}

XErrorHandler CurrentHandler() {
  const XErrorHandler current = XSetErrorHandler(HostHandler);
  XSetErrorHandler(current);
  return current;
}

class X11ErrorTrapTest : public ::testing::Test {
 protected:
  void SetUp() override {
    display = XOpenDisplay(nullptr);
    if (!display) GTEST_SKIP() << "no X display";
    mPrevious = XSetErrorHandler(HostHandler);
    gHostErrors = 0;
    gfx::X11ErrorTrap::ClearError();
    // A window that is gone: every call on it is an error.
    gone = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 10, 10, 0, 0, 0);
    XDestroyWindow(display, gone);
    XSync(display, False);
  }

  void TearDown() override {
    if (!display) return;
    XSetErrorHandler(mPrevious);
    XCloseDisplay(display);
  }

  void CallOnGoneWindow() { XMapWindow(display, gone); }

  Display* display = nullptr;
  Window gone = 0;

 private:
  XErrorHandler mPrevious = nullptr;
};

TEST_F(X11ErrorTrapTest, NestedTrapsGiveTheHostsHandlerBackOnceWhenTheLastCloses) {
  {
    // The desktop's kind, which waits for the server, around the window's.
    gfx::X11ErrorTrap outer(display);
    EXPECT_NE(CurrentHandler(), &HostHandler);
    {
      gfx::X11ErrorTrap inner;
      { gfx::X11ErrorTrap innermost(display); }
      EXPECT_NE(CurrentHandler(), &HostHandler);
    }
    EXPECT_NE(CurrentHandler(), &HostHandler);
  }
  EXPECT_EQ(CurrentHandler(), &HostHandler);

  // Traps of two threads close in the order they opened, not the reverse.
  std::optional<gfx::X11ErrorTrap> first(std::in_place);
  std::optional<gfx::X11ErrorTrap> second(std::in_place, display);
  first.reset();
  EXPECT_NE(CurrentHandler(), &HostHandler);
  second.reset();
  EXPECT_EQ(CurrentHandler(), &HostHandler);
}

TEST_F(X11ErrorTrapTest, AnErrorInsideATrapIsRecordedAndGoesNoFurther) {
  {
    gfx::X11ErrorTrap outer(display);
    gfx::X11ErrorTrap inner;
    CallOnGoneWindow();
  }
  EXPECT_EQ(gfx::X11ErrorTrap::LastError(), BadWindow);
  EXPECT_EQ(gHostErrors, 0);

  gfx::X11ErrorTrap::ClearError();
  EXPECT_EQ(gfx::X11ErrorTrap::LastError(), 0);
}

TEST_F(X11ErrorTrapTest, AnErrorOutsideEveryTrapGoesToTheHostsHandler) {
  CallOnGoneWindow();
  XSync(display, False);
  EXPECT_EQ(gHostErrors, 1);

  // Another thread's open trap does not take the host's errors.
  std::promise<void> opened;
  std::promise<void> done;
  std::thread other([&] {
    gfx::X11ErrorTrap trap;
    opened.set_value();
    done.get_future().wait();
  });
  opened.get_future().wait();
  CallOnGoneWindow();
  XSync(display, False);
  done.set_value();
  other.join();
  EXPECT_EQ(gHostErrors, 2);
  EXPECT_EQ(gfx::X11ErrorTrap::LastError(), 0);
  EXPECT_EQ(CurrentHandler(), &HostHandler);
}

}  // namespace
