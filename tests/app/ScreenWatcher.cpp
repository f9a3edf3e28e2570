/*
 * Wraps one Xlib display connection, opened by Open and closed by the destructor, and every query
 * and window call goes through it. Cover creates a plain window, raises it and polls until the
 * server gives it focus. Destroy syncs, so the server has removed the window when it returns.
 */
#include "ScreenWatcher.h"

#include <X11/Xlib.h>

#include <chrono>
#include <thread>

std::unique_ptr<ScreenWatcher> ScreenWatcher::Open() {
  Display* display = XOpenDisplay(nullptr);
  // When no server can be reached, the caller gets null rather than a watcher over a null display.
  return display ? std::unique_ptr<ScreenWatcher>(new ScreenWatcher(display)) : nullptr;
}

ScreenWatcher::~ScreenWatcher() { XCloseDisplay(mDisplay); }

int ScreenWatcher::ScreenWidth() const { return DisplayWidth(mDisplay, DefaultScreen(mDisplay)); }

int ScreenWatcher::ScreenHeight() const {
  return DisplayHeight(mDisplay, DefaultScreen(mDisplay));
}

unsigned long ScreenWatcher::Root() const { return DefaultRootWindow(mDisplay); }

std::vector<unsigned long> ScreenWatcher::Children(unsigned long window) const {
  Window root = 0;
  Window parent = 0;
  Window* pChildren = nullptr;
  unsigned int count = 0;
  std::vector<unsigned long> children;
  // If the query fails, the vector is returned empty.
  if (XQueryTree(mDisplay, window, &root, &parent, &pChildren, &count)) {
    children.assign(pChildren, pChildren + count);
  }
  // Xlib allocates the list, so it is freed with XFree.
  if (pChildren) XFree(pChildren);
  return children;
}

unsigned long ScreenWatcher::Cover(int x, int y, int width, int height) {
  const Window cover = XCreateSimpleWindow(mDisplay, Root(), x, y, static_cast<unsigned>(width),
                                           static_cast<unsigned>(height), 0, 0, 0);
  XMapRaised(mDisplay, cover);
  // Flushes the map request, so the server handles it before focus is asked for.
  XSync(mDisplay, False);
  // Up to 250 tries 20 ms apart, about five seconds in all, for the server to map the window.
  for (int attempt = 0; attempt < 250; ++attempt) {
    // Focus goes only to a window the server has mapped.
    XSetInputFocus(mDisplay, cover, RevertToParent, CurrentTime);
    XSync(mDisplay, False);
    Window focus = 0;
    int revert = 0;
    XGetInputFocus(mDisplay, &focus, &revert);
    if (focus == cover) return cover;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  // The window never got focus, so it is removed rather than left on screen.
  Destroy(cover);
  return 0;
}

void ScreenWatcher::Destroy(unsigned long window) {
  XDestroyWindow(mDisplay, window);
  XSync(mDisplay, False);
}
