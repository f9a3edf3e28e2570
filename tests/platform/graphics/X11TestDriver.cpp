/*
 * Implements X11TestDriver over an Xlib connection of its own, which Open stores with the root
 * window in the private State. Input methods send XTest fake events and then XSync, so each step
 * has reached the display before the next begins. Inspection methods read the window tree,
 * attributes, properties and images straight from the server. The WaitFor-based helpers poll these
 * until a window appears, draws itself or goes away. RunWithUser puts the user's part on a second
 * thread and, while the program part runs, calls Rescue about once a second.
 */
#include "X11TestDriver.h"

#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <thread>

namespace {

// Returning without acting keeps Xlib from its default handling, which ends the process, when a
// queried window is already gone.
int IgnoreErrors(Display*, XErrorEvent*) { return 0; }

// Counts the zero bits below the lowest set bit of a colour mask: 0xff0000 gives 16, and a mask of
// 0 gives 0.
int ShiftOf(unsigned long mask) {
  int shift = 0;
  while (mask && !(mask & 1)) {
    mask >>= 1;
    ++shift;
  }
  return shift;
}

}  // namespace

struct X11TestDriver::State {
  Display* display = nullptr;
  Window root = 0;
};

std::unique_ptr<X11TestDriver> X11TestDriver::Open() {
  const char* name = std::getenv("DISPLAY");
  // An unset or empty DISPLAY gives null before any connection is tried.
  if (!name || !*name) return nullptr;
  auto state = std::make_unique<State>();
  // A busy server may refuse a connection for a moment (EAGAIN, ECONNRESET).
  for (int attempt = 0; attempt < 100 && !state->display; ++attempt) {
    // errno is cleared so that a value left by an earlier call is not read as this attempt's
    // reason.
    errno = 0;
    state->display = XOpenDisplay(nullptr);
    // Only EAGAIN and ECONNRESET are retried, up to 100 times 2 ms apart (about 0.2 s in all); any
    // other failure ends the loop at once.
    if (!state->display && errno != EAGAIN && errno != ECONNRESET) break;
    if (!state->display) usleep(2000);
  }
  if (!state->display) return nullptr;
  int event = 0;
  int error = 0;
  int major = 0;
  int minor = 0;
  if (!XTestQueryExtension(state->display, &event, &error, &major, &minor)) {
    // Closed here because no driver will exist to own it.
    XCloseDisplay(state->display);
    return nullptr;
  }
  // Windows looked at may vanish while being looked at.
  XSetErrorHandler(IgnoreErrors);
  state->root = DefaultRootWindow(state->display);
  // The constructor is private, so std::make_unique cannot reach it and the pointer is built with
  // new.
  return std::unique_ptr<X11TestDriver>(new X11TestDriver(std::move(state)));
}

X11TestDriver::X11TestDriver(std::unique_ptr<State> state) : mState(std::move(state)) {}

X11TestDriver::~X11TestDriver() { XCloseDisplay(mState->display); }

// False keeps events already queued on the connection instead of discarding them.
void X11TestDriver::Sync() { XSync(mState->display, False); }

void X11TestDriver::MoveTo(int screenX, int screenY) {
  // Screen -1 has XTest use the pointer's current screen, and the coordinates are absolute screen
  // pixels.
  XTestFakeMotionEvent(mState->display, -1, screenX, screenY, CurrentTime);
  Sync();
}

void X11TestDriver::Press(int button) {
  XTestFakeButtonEvent(mState->display, static_cast<unsigned>(button), True, CurrentTime);
  Sync();
}

void X11TestDriver::Release(int button) {
  XTestFakeButtonEvent(mState->display, static_cast<unsigned>(button), False, CurrentTime);
  Sync();
}

void X11TestDriver::Click(int screenX, int screenY, int button) {
  MoveTo(screenX, screenY);
  Press(button);
  Release(button);
}

void X11TestDriver::KeyDown(const char* keysymName) {
  // The keysym name is mapped to whatever key the display's current keymap assigns it.
  const KeyCode code = XKeysymToKeycode(mState->display, XStringToKeysym(keysymName));
  XTestFakeKeyEvent(mState->display, code, True, CurrentTime);
  Sync();
}

void X11TestDriver::KeyUp(const char* keysymName) {
  const KeyCode code = XKeysymToKeycode(mState->display, XStringToKeysym(keysymName));
  XTestFakeKeyEvent(mState->display, code, False, CurrentTime);
  Sync();
}

void X11TestDriver::Key(const char* keysymName) {
  KeyDown(keysymName);
  KeyUp(keysymName);
}

void X11TestDriver::Type(const std::string& text) {
  Display* pDisplay = mState->display;
  const KeyCode shift = XKeysymToKeycode(pDisplay, XK_Shift_L);
  for (const char c : text) {
    // For printable ASCII the keysym value equals the character code, so the byte serves as its
    // own keysym.
    const KeySym keysym = static_cast<unsigned char>(c);
    const KeyCode code = XKeysymToKeycode(pDisplay, keysym);
    // Characters that no key produces are skipped without notice.
    if (!code) continue;
    // A character needs shift when its key's first symbol (group 0, level 0) differs from it: for
    // 'Z' that symbol is typically 'z', so Shift_L is held around the key.
    const bool shifted = XkbKeycodeToKeysym(pDisplay, code, 0, 0) != keysym;
    if (shifted) XTestFakeKeyEvent(pDisplay, shift, True, CurrentTime);
    XTestFakeKeyEvent(pDisplay, code, True, CurrentTime);
    XTestFakeKeyEvent(pDisplay, code, False, CurrentTime);
    if (shifted) XTestFakeKeyEvent(pDisplay, shift, False, CurrentTime);
  }
  // The whole text is queued and synced once at the end.
  Sync();
}

X11TestDriver::Geometry X11TestDriver::GeometryOf(unsigned long window) {
  Geometry geometry;
  geometry.id = window;
  XWindowAttributes attributes;
  // A window that cannot be read, such as one already destroyed, gives its id with position and
  // size all zero.
  if (!XGetWindowAttributes(mState->display, window, &attributes)) return geometry;
  Window child = 0;
  // Translating the window's origin 0, 0 into root coordinates gives its screen position, with
  // every parent's offset included.
  XTranslateCoordinates(mState->display, window, mState->root, 0, 0, &geometry.x, &geometry.y,
                        &child);
  geometry.width = attributes.width;
  geometry.height = attributes.height;
  return geometry;
}

gfx::Surface X11TestDriver::Screenshot(unsigned long window) {
  const Geometry geometry = GeometryOf(window);
  // The surface is sized first, so a failed read still returns one of the window's size.
  gfx::Surface shot(geometry.width, geometry.height);
  XImage* pImage = XGetImage(mState->display, window, 0, 0, static_cast<unsigned>(geometry.width),
                             static_cast<unsigned>(geometry.height), AllPlanes, ZPixmap);
  if (!pImage) return shot;
  // Each channel is shifted down to bit 0 and its low 8 bits are kept, which assumes 8-bit masks;
  // with masks 0xff0000, 0xff00 and 0xff, a pixel 0x336699 gives red 0x33, green 0x66 and blue
  // 0x99.
  const int redShift = ShiftOf(pImage->red_mask);
  const int greenShift = ShiftOf(pImage->green_mask);
  const int blueShift = ShiftOf(pImage->blue_mask);
  for (int y = 0; y < geometry.height; ++y) {
    for (int x = 0; x < geometry.width; ++x) {
      const unsigned long pixel = XGetPixel(pImage, x, y);
      shot.SetPixel(x, y,
                    gfx::Color::FromArgb(255, static_cast<int>((pixel >> redShift) & 0xff),
                                         static_cast<int>((pixel >> greenShift) & 0xff),
                                         static_cast<int>((pixel >> blueShift) & 0xff)));
    }
  }
  XDestroyImage(pImage);
  return shot;
}

std::vector<X11TestDriver::Geometry> X11TestDriver::TopLevelWindows(bool overrideRedirectOnly) {
  std::vector<Geometry> found;
  Window root = 0;
  Window parent = 0;
  Window* pChildren = nullptr;
  unsigned int count = 0;
  // XQueryTree lists the root's children from the bottom of the stack up; a failed query gives an
  // empty list.
  if (!XQueryTree(mState->display, mState->root, &root, &parent, &pChildren, &count)) return found;
  for (unsigned int i = 0; i < count; ++i) {
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(mState->display, pChildren[i], &attributes)) continue;
    // Only mapped windows count, and with overrideRedirectOnly set only the ones that bypass a
    // window manager.
    if (attributes.map_state != IsViewable) continue;
    if (overrideRedirectOnly && !attributes.override_redirect) continue;
    found.push_back(GeometryOf(pChildren[i]));
  }
  if (pChildren) XFree(pChildren);
  return found;
}

bool X11TestDriver::IsAbove(unsigned long window, unsigned long other) {
  Window root = 0;
  Window parent = 0;
  Window* pChildren = nullptr;
  unsigned int count = 0;
  // Both windows must be direct children of the root; a failed query gives false.
  if (!XQueryTree(mState->display, mState->root, &root, &parent, &pChildren, &count)) return false;
  // Bottom first.
  const std::vector<Window> stack(pChildren, pChildren + count);
  // The list is copied before it is freed, because the lookups below still need it.
  if (pChildren) XFree(pChildren);
  const auto at = [&](unsigned long id) { return std::find(stack.begin(), stack.end(), id); };
  // Iterators compare by position, so in the bottom-first list the later window is the higher one;
  // false when either window is missing.
  return at(window) != stack.end() && at(other) != stack.end() && at(window) > at(other);
}

unsigned long X11TestDriver::FocusWindow() {
  Window focus = 0;
  int revert = 0;
  XGetInputFocus(mState->display, &focus, &revert);
  // The answer may also be one of Xlib's special values, None or PointerRoot, rather than a
  // window.
  return focus;
}

void X11TestDriver::ExposeWindow(unsigned long window) {
  // A width and height of 0 clear to the window's right and bottom edges, and True makes the
  // server send an Expose for the cleared area.
  XClearArea(mState->display, window, 0, 0, 0, 0, True);
  Sync();
}

void X11TestDriver::SetMapped(unsigned long window, bool mapped) {
  if (mapped) {
    // On top, as a window manager puts a window shown again.
    XMapRaised(mState->display, window);
  } else {
    XUnmapWindow(mState->display, window);
  }
  Sync();
}

void X11TestDriver::MarkAsManaged(unsigned long window) {
  const Atom wmState = XInternAtom(mState->display, "WM_STATE", False);
  // WM_STATE holds a state and an icon window, here NormalState and no icon.
  const long state[2] = {NormalState, None};
  // With format 32, Xlib takes the data as an array of long, so two longs are passed even where
  // long is 64 bits.
  XChangeProperty(mState->display, window, wmState, wmState, 32, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(state), 2);
  Sync();
}

void X11TestDriver::RequestClose(unsigned long window) {
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = window;
  event.xclient.message_type = XInternAtom(mState->display, "WM_PROTOCOLS", False);
  event.xclient.format = 32;
  event.xclient.data.l[0] = static_cast<long>(XInternAtom(mState->display, "WM_DELETE_WINDOW", False));
  event.xclient.data.l[1] = CurrentTime;
  // With no event mask, the event goes to the client that created the window, as a window
  // manager's close message does.
  XSendEvent(mState->display, window, False, NoEventMask, &event);
  Sync();
}

std::string X11TestDriver::Title(unsigned long window) {
  char* pName = nullptr;
  // A window with no WM_NAME, or one that cannot be read, gives an empty title.
  if (!XFetchName(mState->display, window, &pName) || !pName) return "";
  std::string title(pName);
  XFree(pName);
  return title;
}

std::vector<long> X11TestDriver::Property32(unsigned long window, const char* name) {
  std::vector<long> items;
  // True asks only for an existing atom, so a name the server never interned gives None and no
  // property request is made.
  const Atom property = XInternAtom(mState->display, name, True);
  if (property == None) return items;
  Atom type = None;
  int format = 0;
  unsigned long count = 0;
  unsigned long remaining = 0;
  unsigned char* pData = nullptr;
  // Offset and length count 32-bit units, so at most 64 items are read, and False leaves the
  // property in place.
  if (XGetWindowProperty(mState->display, window, property, 0, 64, False, AnyPropertyType, &type,
                         &format, &count, &remaining, &pData) == Success &&
      format == 32) {
    // Xlib hands format-32 items back as one long each, so count items can be read as longs;
    // properties of 8 or 16 bits leave the list empty.
    const long* pItems = reinterpret_cast<const long*>(pData);
    items.assign(pItems, pItems + count);
  }
  if (pData) XFree(pData);
  return items;
}

int X11TestDriver::ChildCount(unsigned long window) {
  Window root = 0;
  Window parent = 0;
  Window* pChildren = nullptr;
  unsigned int count = 0;
  // -1 tells a failed query apart from a window with no children.
  if (!XQueryTree(mState->display, window, &root, &parent, &pChildren, &count)) return -1;
  if (pChildren) XFree(pChildren);
  return static_cast<int>(count);
}

std::unique_ptr<gfx::X11Window> X11TestDriver::OpenPlacedWindow(int x, int y, const char* title) {
  gfx::WindowOptions options;
  options.x = x;
  options.y = y;
  options.width = 300;
  options.height = 200;
  options.title = title;
  std::unique_ptr<gfx::X11Window> window = gfx::X11Window::Open(options);
  // Only x is awaited; on a timeout the window is destroyed as the pointer goes out of scope, and
  // null is returned.
  if (!window || !WaitFor([&] { return GeometryOf(window->Id()).x == x; })) return nullptr;
  return window;
}

void X11TestDriver::RunWithUser(const std::function<void(X11TestDriver&)>& user,
                                const std::function<void()>& program) {
  std::atomic<bool> done{false};
  // user runs first. After that the thread waits for program in 10 ms ticks, calling Rescue on
  // every 100th tick (about once a second), for at most 1000 ticks (about 10 s).
  std::thread thread([&] {
    user(*this);
    for (int tick = 1; !done && tick <= 1000; ++tick) {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
      // done is checked again so that no Escape is sent once program has returned.
      if (!done && tick % 100 == 0) Rescue();
    }
  });
  program();
  // Set only after program returns; join then waits for the thread, whose lambda captures these
  // locals by reference.
  done = true;
  thread.join();
}

bool X11TestDriver::WaitFor(const std::function<bool()>& condition) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  // The condition is tried after each 5 ms sleep and once more after the deadline has passed, so
  // even a slow condition is checked at least once.
  while (!condition()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return true;
}

bool X11TestDriver::PixelSet(unsigned long window, int x, int y) {
  // Reads one pixel; an unreadable window or point gives no image, and so false.
  XImage* pImage = XGetImage(mState->display, window, x, y, 1, 1, AllPlanes, ZPixmap);
  if (!pImage) return false;
  // Any nonzero pixel value counts as set, so only pure black counts as unset.
  const bool set = XGetPixel(pImage, 0, 0) != 0;
  XDestroyImage(pImage);
  return set;
}

// Xlib sends an image too large for one request in strips from the top, and
// the display may serve another client between two strips: a window is
// drawn only once its last rows are.
bool X11TestDriver::Painted(unsigned long window) {
  const Geometry geometry = GeometryOf(window);
  // For a 120 x 80 window the two points are 2, 2 and 117, 77.
  return PixelSet(window, 2, 2) && PixelSet(window, geometry.width - 3, geometry.height - 3);
}

X11TestDriver::Geometry X11TestDriver::WaitForPopup() {
  Geometry popup;
  WaitFor([&] {
    for (const Geometry& window : TopLevelWindows(true)) {
      // The lowest painted pop-up in the stack is taken. popup keeps id 0 when none is painted
      // within WaitFor's limit, and callers can test for that.
      if (Painted(window.id)) {
        popup = window;
        return true;
      }
    }
    return false;
  });
  return popup;
}

X11TestDriver::Geometry X11TestDriver::WaitForDialog(const std::string& title) {
  Geometry dialog;
  WaitFor([&] {
    for (const Geometry& window : TopLevelWindows(false)) {
      // All three must hold in the same poll.
      if (Title(window.id) == title && Painted(window.id) && FocusWindow() == window.id) {
        dialog = window;
        return true;
      }
    }
    return false;
  });
  return dialog;
}

bool X11TestDriver::WaitForGone(const std::string& title) {
  return WaitFor([&] {
    // An empty title means waiting until no viewable override-redirect window is left.
    if (title.empty()) return TopLevelWindows(true).empty();
    // Only viewable windows are searched, so an unmapped window with that title counts as gone.
    for (const Geometry& window : TopLevelWindows(false)) {
      if (Title(window.id) == title) return false;
    }
    return true;
  });
}

void X11TestDriver::Rescue() {
  // Each pop-up gets its own Escape with the pointer at its centre; the final Escape goes wherever
  // the focus is, even when there was no pop-up.
  for (const Geometry& popup : TopLevelWindows(true)) {
    MoveTo(popup.x + popup.width / 2, popup.y + popup.height / 2);
    Key("Escape");
  }
  Key("Escape");
}
