/*
 * Drives a display as a user would: each pointer and key action goes to the server as an XTest
 * fake event over a private Xlib connection. XSync follows each action, so the server has handled
 * it before the call returns. Open makes the connection, retrying briefly, and checks for XTest;
 * the State it owns closes the connection when the object goes. Windows reads the root window's
 * viewable children and marks override-redirect ones as pop-ups. The WaitFor helpers poll that
 * list and the input focus until a condition holds or the timeout ends, and every call shares the
 * one connection held in State.
 */
#include "tests/conformance/editor/XUser.h"

#include <X11/XKBlib.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

#include <cstdlib>
#include <mutex>
#include <thread>

namespace {

// The user looks at windows that may go away between two requests; the
// errors that brings are expected and must not end the program, as Xlib's
// default handler would.
int IgnoreError(Display*, XErrorEvent*) { return 0; }

}  // namespace

// Keeps the Xlib Display out of the header; its destructor closes the connection, so a State
// dropped by Open on failure closes it too.
struct XUser::State {
  ::Display* display = nullptr;
  ~State() {
    if (display) XCloseDisplay(display);
  }
};

std::unique_ptr<XUser> XUser::Open() {
  // The error handler is process-wide, so it is installed once however many users are opened.
  static std::once_flag handlerSet;
  std::call_once(handlerSet, [] { XSetErrorHandler(IgnoreError); });
  auto state = std::make_unique<State>();
  state->display = XOpenDisplay(nullptr);
  // A busy X server may turn a connection away for a moment.
  for (int attempt = 0; !state->display && attempt < 100 && std::getenv("DISPLAY"); ++attempt) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    state->display = XOpenDisplay(nullptr);
  }
  if (!state->display) return nullptr;
  int event = 0, error = 0, major = 0, minor = 0;
  // Without XTest no fake event can be sent; returning here drops state, whose destructor closes
  // the display.
  if (!XTestQueryExtension(state->display, &event, &error, &major, &minor)) return nullptr;
  return std::unique_ptr<XUser>(new XUser(std::move(state)));
}

XUser::XUser(std::unique_ptr<State> state) : mState(std::move(state)) {}

XUser::~XUser() = default;

void XUser::MoveTo(int x, int y) {
  // XSync waits until the server has handled the motion, so a check made right after sees the
  // pointer at x, y.
  XTestFakeMotionEvent(mState->display, DefaultScreen(mState->display), x, y, CurrentTime);
  XSync(mState->display, False);
}

void XUser::Click(int x, int y, unsigned int button) {
  MoveTo(x, y);
  // Press and release come with nothing between them, after MoveTo has synced, so the click lands
  // at x, y.
  XTestFakeButtonEvent(mState->display, button, True, CurrentTime);
  XTestFakeButtonEvent(mState->display, button, False, CurrentTime);
  XSync(mState->display, False);
}

void XUser::Press(int x, int y, unsigned int button) {
  MoveTo(x, y);
  XTestFakeButtonEvent(mState->display, button, True, CurrentTime);
  XSync(mState->display, False);
}

void XUser::Release(unsigned int button) {
  XTestFakeButtonEvent(mState->display, button, False, CurrentTime);
  XSync(mState->display, False);
}

// With steps 4 from (0,0) to (100,40) the pointer passes (25,10), (50,20), (75,30), (100,40).
// Integer division rounds each point toward zero, and the last step ends exactly at x1, y1. With
// steps 0 or less there is no move, and the button is released at the start.
void XUser::Drag(int x0, int y0, int x1, int y1, int steps) {
  MoveTo(x0, y0);
  // A drag always holds button 1.
  XTestFakeButtonEvent(mState->display, 1, True, CurrentTime);
  XSync(mState->display, False);
  for (int i = 1; i <= steps; ++i) {
    MoveTo(x0 + (x1 - x0) * i / steps, y0 + (y1 - y0) * i / steps);
  }
  XTestFakeButtonEvent(mState->display, 1, False, CurrentTime);
  XSync(mState->display, False);
}

void XUser::KeyStroke(unsigned long keysym) {
  Display* display = mState->display;
  const KeyCode code = XKeysymToKeycode(display, keysym);
  // A keysym with no key in the current keymap sends nothing.
  if (code == 0) return;
  // Shift is held only when the keysym sits at the shifted level of its key and not at the plain
  // one, as with an upper-case letter whose key gives the lower-case letter unshifted.
  const bool shift = XkbKeycodeToKeysym(display, code, 0, 0) != keysym &&
                     XkbKeycodeToKeysym(display, code, 0, 1) == keysym;
  const KeyCode shiftCode = XKeysymToKeycode(display, XK_Shift_L);
  // Shift goes down before the key and up after it, so the key is read as shifted.
  if (shift) XTestFakeKeyEvent(display, shiftCode, True, CurrentTime);
  XTestFakeKeyEvent(display, code, True, CurrentTime);
  XTestFakeKeyEvent(display, code, False, CurrentTime);
  if (shift) XTestFakeKeyEvent(display, shiftCode, False, CurrentTime);
  XSync(display, False);
}

// A character with no key in the keymap is skipped, since KeyStroke returns early for it.
void XUser::Type(const std::string& text) {
  // Printable ASCII characters are their own keysyms.
  for (char c : text) KeyStroke(static_cast<unsigned char>(c));
}

void XUser::Key(const char* keysymName) { KeyStroke(XStringToKeysym(keysymName)); }

std::vector<XUser::Window> XUser::Windows() {
  Display* display = mState->display;
  ::Window root = 0, parent = 0;
  ::Window* pChildren = nullptr;
  unsigned count = 0;
  std::vector<Window> windows;
  // A failed query gives an empty list.
  if (!XQueryTree(display, DefaultRootWindow(display), &root, &parent, &pChildren, &count)) {
    return windows;
  }
  // A window that vanished since the query fails XGetWindowAttributes and is skipped; its error
  // goes to IgnoreError.
  for (unsigned i = 0; i < count; ++i) {
    XWindowAttributes attributes{};
    if (!XGetWindowAttributes(display, pChildren[i], &attributes) ||
        attributes.map_state != IsViewable) {
      continue;
    }
    Window window;
    window.id = pChildren[i];
    window.x = attributes.x;
    window.y = attributes.y;
    window.width = attributes.width;
    window.height = attributes.height;
    // Override-redirect windows, which a window manager leaves alone, count as pop-ups.
    window.popup = attributes.override_redirect != 0;
    char* pName = nullptr;
    // A window without a name keeps an empty title.
    if (XFetchName(display, pChildren[i], &pName) && pName) {
      window.title = pName;
      XFree(pName);
    }
    windows.push_back(window);
  }
  if (pChildren) XFree(pChildren);
  return windows;
}

std::set<unsigned long> XUser::WindowIds() {
  std::set<unsigned long> ids;
  for (const Window& window : Windows()) ids.insert(window.id);
  return ids;
}

int XUser::ChildCount(unsigned long window) {
  ::Window root = 0, parent = 0;
  ::Window* pChildren = nullptr;
  unsigned count = 0;
  // Gives -1 when the query fails, as for a window that is gone.
  if (!XQueryTree(mState->display, window, &root, &parent, &pChildren, &count)) return -1;
  if (pChildren) XFree(pChildren);
  return static_cast<int>(count);
}

unsigned long XUser::FocusWindow() {
  ::Window focus = 0;
  int revert = 0;
  XGetInputFocus(mState->display, &focus, &revert);
  return focus;
}

// Polls every 20 ms. The last check after the deadline means the condition is tried at least once,
// even with a zero timeout.
bool XUser::WaitFor(const std::function<bool()>& condition, std::chrono::milliseconds timeout) {
  const auto end = std::chrono::steady_clock::now() + timeout;
  while (std::chrono::steady_clock::now() < end) {
    if (condition()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return condition();
}

XUser::Window XUser::WaitForPopup(const std::set<unsigned long>& before) {
  Window found;
  // Uses the default 10-second timeout; if nothing turns up, found keeps id 0.
  WaitFor([&] {
    for (const Window& window : Windows()) {
      if (window.popup && before.count(window.id) == 0) {
        found = window;
        return true;
      }
    }
    return false;
  });
  return found;
}

XUser::Window XUser::WaitForDialog(const std::string& title) {
  Window found;
  WaitFor([&] {
    for (const Window& window : Windows()) {
      // The title must match exactly, and the window itself must hold the focus.
      if (window.title == title && FocusWindow() == window.id) {
        found = window;
        return true;
      }
    }
    return false;
  });
  return found;
}
