/*
 * Talks to the X server over one display connection, opened by Open and closed by the destructor.
 * It reads the screen size, moves, titles, raises and focuses other programs' windows, finds them
 * by title and reads their geometry. It also creates borderless host windows and reparents them
 * into a foreign parent with Embed, or back to the root with Release. Most calls that touch a
 * window hold a gfx::X11ErrorTrap on the display while they run.
 */
#include "platform/winapi/X11Desktop.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <strings.h>

#include <algorithm>

#include "platform/graphics/X11ErrorTrap.h"

namespace winapi {

namespace {

// How deep below the root a program's window may lie: under a frame of the
// window manager, and under a frame's own parent.
constexpr int kSearchDepth = 3;

}  // namespace

std::unique_ptr<X11Desktop> X11Desktop::Open(std::string* pError) {
  // A null name makes Xlib use the DISPLAY environment variable.
  Display* display = XOpenDisplay(nullptr);
  if (!display) {
    // The message is written only when the caller asked for one.
    if (pError) *pError = "the X display cannot be opened";
    return nullptr;
  }
  return std::unique_ptr<X11Desktop>(new X11Desktop(display));
}

X11Desktop::X11Desktop(Display* display) : mDisplay(display), mRoot(DefaultRootWindow(display)) {}

X11Desktop::~X11Desktop() { XCloseDisplay(mDisplay); }

RECT X11Desktop::Screen() const {
  const int screen = DefaultScreen(mDisplay);
  return RECT{0, 0, DisplayWidth(mDisplay, screen), DisplayHeight(mDisplay, screen)};
}

void X11Desktop::Move(unsigned long window, int x, int y) {
  gfx::X11ErrorTrap trap(mDisplay);
  XMoveWindow(mDisplay, window, x, y);
}

void X11Desktop::SetTitle(unsigned long window, const std::string& title) {
  gfx::X11ErrorTrap trap(mDisplay);
  XStoreName(mDisplay, window, title.c_str());
  // Sets both the legacy WM_NAME and the UTF-8 _NET_WM_NAME, so both kinds of window manager show
  // the title.
  XChangeProperty(mDisplay, window, XInternAtom(mDisplay, "_NET_WM_NAME", False),
                  XInternAtom(mDisplay, "UTF8_STRING", False), 8, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(title.data()),
                  static_cast<int>(title.size()));
}

void X11Desktop::Activate(unsigned long window) {
  gfx::X11ErrorTrap trap(mDisplay);
  XRaiseWindow(mDisplay, window);
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = window;
  event.xclient.message_type = XInternAtom(mDisplay, "_NET_ACTIVE_WINDOW", False);
  event.xclient.format = 32;
  // Source 2: the user asked for it, which window managers let through.
  event.xclient.data.l[0] = 2;
  event.xclient.data.l[1] = CurrentTime;
  // EWMH asks for _NET_ACTIVE_WINDOW to go to the root with the substructure masks, for the window
  // manager to act on.
  XSendEvent(mDisplay, mRoot, False, SubstructureRedirectMask | SubstructureNotifyMask, &event);
  XWindowAttributes attributes{};
  // Input focus is set only on a viewable window, which X requires of XSetInputFocus.
  if (XGetWindowAttributes(mDisplay, window, &attributes) && attributes.map_state == IsViewable) {
    XSetInputFocus(mDisplay, window, RevertToParent, CurrentTime);
  }
}

std::string X11Desktop::TitleOf(unsigned long window) {
  Atom type = None;
  int format = 0;
  unsigned long count = 0;
  unsigned long remaining = 0;
  unsigned char* pData = nullptr;
  std::string title;
  const Atom name = XInternAtom(mDisplay, "_NET_WM_NAME", False);
  // Reads up to 1024 32-bit units of the property and accepts only 8-bit data.
  if (XGetWindowProperty(mDisplay, window, name, 0, 1024, False, AnyPropertyType, &type, &format,
                         &count, &remaining, &pData) == Success &&
      pData && format == 8) {
    title.assign(reinterpret_cast<const char*>(pData), count);
  }
  if (pData) XFree(pData);
  // When _NET_WM_NAME is missing or empty, falls back to WM_NAME.
  if (!title.empty()) return title;
  char* pName = nullptr;
  if (XFetchName(mDisplay, window, &pName) && pName) {
    title = pName;
    XFree(pName);
  }
  return title;
}

unsigned long X11Desktop::Search(unsigned long window, const std::string& title,
                                 const std::set<unsigned long>& ours, int depth) {
  // Skips the root and the caller's own windows; a match needs the whole title, ignoring case.
  if (!ours.count(window) && window != mRoot) {
    const std::string found = TitleOf(window);
    if (!found.empty() && strcasecmp(found.c_str(), title.c_str()) == 0) return window;
  }
  // The root is depth 0, so windows down to great-grandchildren of the root are checked, but their
  // children are never queried.
  if (depth == kSearchDepth) return 0;
  Window root = 0;
  Window parent = 0;
  Window* pChildren = nullptr;
  unsigned int count = 0;
  if (!XQueryTree(mDisplay, window, &root, &parent, &pChildren, &count)) return 0;
  unsigned long result = 0;
  // Topmost first.
  for (unsigned int i = count; i-- > 0 && !result;) {
    result = Search(pChildren[i], title, ours, depth + 1);
  }
  if (pChildren) XFree(pChildren);
  return result;
}

unsigned long X11Desktop::FindByTitle(const std::string& title,
                                      const std::set<unsigned long>& ours) {
  gfx::X11ErrorTrap trap(mDisplay);
  return Search(mRoot, title, ours, 0);
}

unsigned long X11Desktop::ParentOf(unsigned long window) {
  gfx::X11ErrorTrap trap(mDisplay);
  Window root = 0;
  Window parent = 0;
  Window* pChildren = nullptr;
  unsigned int count = 0;
  if (!XQueryTree(mDisplay, window, &root, &parent, &pChildren, &count)) return 0;
  if (pChildren) XFree(pChildren);
  // A window directly under the root reports 0.
  return parent == root ? 0 : parent;
}

bool X11Desktop::Geometry(unsigned long window, RECT* pRect) {
  gfx::X11ErrorTrap trap(mDisplay);
  XWindowAttributes attributes{};
  if (!XGetWindowAttributes(mDisplay, window, &attributes)) return false;
  int x = 0;
  int y = 0;
  Window child = 0;
  // Translating the window's origin to the root gives screen coordinates even under a window
  // manager's frame.
  XTranslateCoordinates(mDisplay, window, mRoot, 0, 0, &x, &y, &child);
  *pRect = RECT{x, y, x + attributes.width, y + attributes.height};
  return true;
}

unsigned long X11Desktop::CreateHost(int width, int height) {
  gfx::X11ErrorTrap trap(mDisplay);
  XSetWindowAttributes attributes{};
  attributes.background_pixel = BlackPixel(mDisplay, DefaultScreen(mDisplay));
  // Never shown at the root, and no window manager's business there.
  attributes.override_redirect = True;
  // Sizes below 1 are clamped to 1, since X rejects zero-sized windows.
  return XCreateWindow(mDisplay, mRoot, 0, 0, static_cast<unsigned>(std::max(1, width)),
                       static_cast<unsigned>(std::max(1, height)), 0, CopyFromParent, InputOutput,
                       CopyFromParent, CWBackPixel | CWOverrideRedirect, &attributes);
}

void X11Desktop::Embed(unsigned long host, unsigned long parent, int x, int y, int width,
                       int height) {
  gfx::X11ErrorTrap trap(mDisplay);
  // Reparents first, then sets the place and size inside the new parent, then maps.
  XReparentWindow(mDisplay, host, parent, x, y);
  XMoveResizeWindow(mDisplay, host, x, y, static_cast<unsigned>(std::max(1, width)),
                    static_cast<unsigned>(std::max(1, height)));
  XMapWindow(mDisplay, host);
}

void X11Desktop::Release(unsigned long host) {
  gfx::X11ErrorTrap trap(mDisplay);
  // Unmapped before going back to the root, so the host is not left showing there.
  XUnmapWindow(mDisplay, host);
  XReparentWindow(mDisplay, host, mRoot, 0, 0);
}

void X11Desktop::Destroy(unsigned long window) {
  gfx::X11ErrorTrap trap(mDisplay);
  XDestroyWindow(mDisplay, window);
}

}  // namespace winapi
