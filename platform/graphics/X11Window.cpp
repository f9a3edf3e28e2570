#include "platform/graphics/X11Window.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <optional>
#include <vector>

#include "platform/graphics/PixelFormat.h"
#include "platform/graphics/Utf8.h"
#include "platform/graphics/X11ErrorTrap.h"

namespace gfx {

namespace {

// Two presses of one button make a double click when they come this close in
// time and place.
constexpr unsigned long kDoubleClickMs = 400;
// In pixels, checked on each axis separately.
constexpr int kDoubleClickSlop = 4;

// A pop-up may open while the press that opened it still holds the pointer
// for the window under it; the grab is tried until that hold is given back.
constexpr int kGrabAttempts = 100;
// 100 tries 10 ms apart: a grab is given up after about a second.
constexpr useconds_t kGrabRetryMicroseconds = 10000;

// Where a pointer or key event happened and which modifier keys were down:
// what every event the window hands on carries.
WindowEvent EventAt(int x, int y, int screenX, int screenY, unsigned int state) {
  WindowEvent event;
  event.x = x;
  event.y = y;
  event.screenX = screenX;
  event.screenY = screenY;
  event.shift = state & ShiftMask;
  event.ctrl = state & ControlMask;
  // Mod1 is taken as Alt.
  event.alt = state & Mod1Mask;
  return event;
}

// Every window has a connection of its own, and a busy server's queue of
// new connections can be full for a moment: connecting then fails with
// EAGAIN, or the server drops the connection it could not take (ECONNRESET).
constexpr int kConnectAttempts = 50;
// Up to 51 tries 2 ms apart, and only while errno shows a brief refusal.
constexpr useconds_t kConnectRetryMicroseconds = 2000;

// XEmbed: protocol version 0 and the "mapped" flag. The editor takes no
// keyboard input, so of the embedder's messages none needs an answer.
constexpr long kXEmbedVersion = 0;
constexpr long kXEmbedMapped = 1;

void SetError(std::string* pError, const std::string& message) {
  if (pError) *pError = message;
}

// ---- Keys

Key KeyOf(KeySym keysym) {
  switch (keysym) {
    case XK_Return:
    case XK_KP_Enter:
      return Key::kEnter;
    case XK_Escape:
      return Key::kEscape;
    case XK_BackSpace:
      return Key::kBackspace;
    case XK_Delete:
    case XK_KP_Delete:
      return Key::kDelete;
    case XK_Tab:
    case XK_ISO_Left_Tab:
      return Key::kTab;
    case XK_Left:
    case XK_KP_Left:
      return Key::kLeft;
    case XK_Right:
    case XK_KP_Right:
      return Key::kRight;
    case XK_Up:
    case XK_KP_Up:
      return Key::kUp;
    case XK_Down:
    case XK_KP_Down:
      return Key::kDown;
    case XK_Home:
    case XK_KP_Home:
      return Key::kHome;
    case XK_End:
    case XK_KP_End:
      return Key::kEnd;
    case XK_Page_Up:
    case XK_KP_Page_Up:
      return Key::kPageUp;
    case XK_Page_Down:
    case XK_KP_Page_Down:
      return Key::kPageDown;
    default:
      break;
  }
  if (keysym >= XK_F1 && keysym <= XK_F12) {
    // The F1..F12 keysyms are consecutive and so are kF1..kF12: XK_F5 − XK_F1 = 4 gives kF1 + 4 =
    // kF5.
    return static_cast<Key>(static_cast<int>(Key::kF1) + static_cast<int>(keysym - XK_F1));
  }
  return Key::kOther;
}

// The character a keysym types: Latin-1 keysyms are their code points, and
// keysyms 0x01000000 + n stand for U+n.
char32_t CodePointOf(KeySym keysym) {
  // Printable ASCII and Latin-1; the control ranges 0x00..0x1f and 0x7f..0x9f type nothing.
  if ((keysym >= 0x20 && keysym <= 0x7e) || (keysym >= 0xa0 && keysym <= 0xff)) {
    return static_cast<char32_t>(keysym);
  }
  // For example, keysym 0x010020AC gives U+20AC.
  if ((keysym & 0xff000000UL) == 0x01000000UL) return static_cast<char32_t>(keysym & 0xffffff);
  if (keysym >= XK_KP_0 && keysym <= XK_KP_9) return U'0' + static_cast<char32_t>(keysym - XK_KP_0);
  switch (keysym) {
    case XK_KP_Decimal:
      return U'.';
    case XK_KP_Separator:
      return U',';
    case XK_KP_Add:
      return U'+';
    case XK_KP_Subtract:
      return U'-';
    case XK_KP_Multiply:
      return U'*';
    case XK_KP_Divide:
      return U'/';
    default:
      // 0 means no character; OnKey then leaves the text empty.
      return 0;
  }
}

bool HasProperty(Display* pDisplay, Window window, Atom property) {
  Atom type = None;
  int format = 0;
  unsigned long count = 0;
  unsigned long remaining = 0;
  unsigned char* pData = nullptr;
  // A length of 0 fetches only the type; a type of None means the window lacks the property.
  const int status = XGetWindowProperty(pDisplay, window, property, 0, 0, False, AnyPropertyType,
                                        &type, &format, &count, &remaining, &pData);
  if (pData) XFree(pData);
  return status == Success && type != None;
}

bool IsTrueColor24Or32(const Visual* pVisual, int depth) {
  // Only these visuals fit the four bytes per pixel that CreateImage allocates and Show writes.
  return pVisual && pVisual->c_class == TrueColor && (depth == 24 || depth == 32);
}

}  // namespace

// ---- State

struct X11Window::State {
  // The window's own connection, closed by Destroy.
  Display* display = nullptr;
  Window window = 0;
  Window root = 0;
  int screen = 0;
  WindowOptions::Kind kind = WindowOptions::Kind::kNormal;
  int width = 0;
  int height = 0;
  Visual* visual = nullptr;
  int depth = 0;
  Colormap colormap = 0;
  // Set only when ChooseVisual created the colormap; Destroy frees only that one.
  bool ownColormap = false;
  GC gc = nullptr;
  XImage* image = nullptr;
  // Set by ChooseVisual; Show packs every pixel with it.
  std::optional<PixelFormat> format;
  // True when either grab succeeded; Destroy then releases both.
  bool grabbed = false;
  bool closeRequested = false;

  // Visibility: the window and every window it lies in are mapped, and it
  // is not covered whole. An unmapped ancestor tells only itself, so the
  // window also watches the windows it lies in.
  bool viewable = false;
  bool fullyObscured = false;
  // The windows above this one, parent first, up to but not including the root; rebuilt by
  // WatchAncestors.
  std::vector<Window> ancestors;

  // The window a dialog belongs to, watched: without a window manager
  // nothing else puts the dialog back above it once it is shown again or
  // raised.
  Window owner = 0;

  Atom wmProtocols = 0;
  Atom wmDeleteWindow = 0;

  // The last press, for double clicks.
  bool pressArmed = false;
  unsigned int pressButton = 0;
  Time pressTime = 0;
  int pressX = 0;
  int pressY = 0;

  bool Create(const WindowOptions& options, std::string* pError);
  bool ChooseVisual(Window parent, std::string* pError);
  void SetTopLevelProperties(const WindowOptions& options);
  void SetEmbedInfo();
  bool CreateImage(std::string* pError);
  void Grab();
  void Destroy();
  void WatchAncestors();
  void KeepAbove(Window other);
  bool QueryViewable();
  bool IsSelfOrAncestor(Window other) const;

  void PutImage(int x, int y, int w, int h);
  void Dispatch(XEvent& event, const EventHandler& handler);
  void OnButton(const XButtonEvent& button, bool press, const EventHandler& handler);
  void OnKey(XKeyEvent& key, const EventHandler& handler);
  void OnClientMessage(const XClientMessageEvent& message, const EventHandler& handler);
};

bool X11Window::State::ChooseVisual(Window parent, std::string* pError) {
  visual = DefaultVisual(display, screen);
  depth = DefaultDepth(display, screen);
  colormap = DefaultColormap(display, screen);
  // A top-level window keeps the screen's default visual, depth and colormap set above.
  if (parent != root) {
    // A child shares its parent's visual, so a host's 32-bit window gets a
    // 32-bit child.
    XWindowAttributes attributes;
    // Cleared first, so LastError shows only this request's error; XGetWindowAttributes waits for
    // the reply, so any error has already arrived.
    X11ErrorTrap::ClearError();
    const Status ok = XGetWindowAttributes(display, parent, &attributes);
    if (!ok || X11ErrorTrap::LastError() != 0) {
      SetError(pError, "the parent window does not exist");
      return false;
    }
    if (IsTrueColor24Or32(attributes.visual, attributes.depth)) {
      visual = attributes.visual;
      depth = attributes.depth;
    }
  }
  if (!IsTrueColor24Or32(visual, depth)) {
    SetError(pError, "the display offers no 24- or 32-bit TrueColor visual");
    return false;
  }
  // A window whose visual differs from the default needs a colormap of that same visual, or
  // XCreateWindow fails.
  if (visual != DefaultVisual(display, screen)) {
    colormap = XCreateColormap(display, root, visual, AllocNone);
    ownColormap = true;
  }
  const auto red = static_cast<std::uint32_t>(visual->red_mask);
  const auto green = static_cast<std::uint32_t>(visual->green_mask);
  const auto blue = static_cast<std::uint32_t>(visual->blue_mask);
  // On a 32-bit visual with masks 0xFF0000, 0xFF00 and 0xFF, the opaque bits are 0xFF000000, set
  // in every packed pixel.
  format.emplace(red, green, blue, depth == 32 ? ~(red | green | blue) : 0u);
  return true;
}

bool X11Window::State::Create(const WindowOptions& options, std::string* pError) {
  screen = DefaultScreen(display);
  root = RootWindow(display, screen);
  kind = options.kind;
  // Zero or negative sizes become 1, the smallest window X allows.
  width = std::max(1, options.width);
  height = std::max(1, options.height);
  // Only a normal window goes inside a given parent; pop-ups and dialogs are always children of
  // the root.
  const Window parent =
      options.kind == WindowOptions::Kind::kNormal && options.parent ? options.parent : root;
  if (!ChooseVisual(parent, pError)) return false;

  XSetWindowAttributes attributes{};
  attributes.background_pixel = 0;
  attributes.border_pixel = 0;
  attributes.colormap = colormap;
  // override_redirect keeps a window manager from framing or placing pop-ups.
  attributes.override_redirect = kind == WindowOptions::Kind::kPopup ? True : False;
  attributes.event_mask = ExposureMask | ButtonPressMask | ButtonReleaseMask | PointerMotionMask |
                          StructureNotifyMask | VisibilityChangeMask |
                          (options.keyboard ? KeyPressMask : 0);
  const unsigned long mask =
      CWBackPixel | CWBorderPixel | CWColormap | CWOverrideRedirect | CWEventMask;
  X11ErrorTrap::ClearError();
  window = XCreateWindow(display, parent, options.x, options.y, static_cast<unsigned>(width),
                         static_cast<unsigned>(height), 0, depth, InputOutput, visual, mask,
                         &attributes);
  // Waits for the server, so an error from XCreateWindow reaches the trap before LastError is
  // read.
  XSync(display, False);
  if (!window || X11ErrorTrap::LastError() != 0) {
    SetError(pError, "the window could not be created");
    return false;
  }
  gc = XCreateGC(display, window, 0, nullptr);
  // On failure the window and GC stay in State, and Open's Destroy frees them.
  if (!CreateImage(pError)) return false;

  wmProtocols = XInternAtom(display, "WM_PROTOCOLS", False);
  wmDeleteWindow = XInternAtom(display, "WM_DELETE_WINDOW", False);
  // A window whose parent is the root is top-level and talks to a window manager; any other is
  // embedded and announces itself by XEmbed.
  if (parent == root) {
    SetTopLevelProperties(options);
  } else {
    SetEmbedInfo();
  }
  if (kind == WindowOptions::Kind::kNormal) {
    XMapWindow(display, window);
  } else {
    XMapRaised(display, window);
  }
  WatchAncestors();
  // Waits until the server has handled the map and the input selections before reading the first
  // visibility; MapNotify, UnmapNotify, ReparentNotify and VisibilityNotify keep it current
  // afterwards.
  XSync(display, False);
  viewable = QueryViewable();
  // Grabbing comes after mapping, since X refuses a grab on a window that is not viewable.
  if (kind == WindowOptions::Kind::kPopup) Grab();
  return true;
}

void X11Window::State::WatchAncestors() {
  // Started afresh, so reparenting replaces the old chain.
  ancestors.clear();
  Window current = window;
  for (;;) {
    Window rootOfTree = 0;
    Window parent = 0;
    Window* pChildren = nullptr;
    unsigned int count = 0;
    if (!XQueryTree(display, current, &rootOfTree, &parent, &pChildren, &count)) return;
    if (pChildren) XFree(pChildren);
    // Stops below the root; the root itself is never watched.
    if (!parent || parent == rootOfTree) return;
    // Our own connection's interest in the window, beside its owner's.
    XSelectInput(display, parent, StructureNotifyMask);
    ancestors.push_back(parent);
    current = parent;
  }
}

void X11Window::State::KeepAbove(Window other) {
  // Raised or shown again, the owner is on top; a window manager would put
  // the dialog back over it, and without one the dialog goes there itself.
  if (owner && other == owner) XRaiseWindow(display, window);
}

bool X11Window::State::QueryViewable() {
  XWindowAttributes attributes;
  // IsViewable holds only when the window and every ancestor are mapped.
  return XGetWindowAttributes(display, window, &attributes) &&
         attributes.map_state == IsViewable;
}

bool X11Window::State::IsSelfOrAncestor(Window other) const {
  return other == window || std::find(ancestors.begin(), ancestors.end(), other) != ancestors.end();
}

void X11Window::State::SetTopLevelProperties(const WindowOptions& options) {
  if (kind == WindowOptions::Kind::kPopup) {
    const Atom type = XInternAtom(display, "_NET_WM_WINDOW_TYPE", False);
    const Atom menu = XInternAtom(display, "_NET_WM_WINDOW_TYPE_POPUP_MENU", False);
    // The pop-up-menu type lets a compositing window manager treat the window as a menu; pop-ups
    // get no title or protocols.
    XChangeProperty(display, window, type, XA_ATOM, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(&menu), 1);
    return;
  }
  // WM_NAME for older window managers, _NET_WM_NAME for the UTF-8 title.
  XStoreName(display, window, options.title.c_str());
  const Atom netName = XInternAtom(display, "_NET_WM_NAME", False);
  const Atom utf8 = XInternAtom(display, "UTF8_STRING", False);
  XChangeProperty(display, window, netName, utf8, 8, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(options.title.data()),
                  static_cast<int>(options.title.size()));
  Atom protocols[] = {wmDeleteWindow};
  // With WM_DELETE_WINDOW the close box sends a ClientMessage, handled by OnClientMessage, instead
  // of ending the connection.
  XSetWMProtocols(display, window, protocols, 1);

  // Fixed size, placed where asked.
  XSizeHints* pHints = XAllocSizeHints();
  // Equal minimum and maximum sizes fix the size; USPosition asks the window manager to keep x and
  // y.
  pHints->flags = PMinSize | PMaxSize | PPosition | USPosition;
  pHints->x = options.x;
  pHints->y = options.y;
  pHints->min_width = pHints->max_width = width;
  pHints->min_height = pHints->max_height = height;
  XSetWMNormalHints(display, window, pHints);
  XFree(pHints);

  if (kind == WindowOptions::Kind::kDialog) {
    if (options.transientFor) {
      XSetTransientForHint(display, window, options.transientFor);
      owner = options.transientFor;
      // Selecting StructureNotify on the owner brings its ConfigureNotify and MapNotify to
      // Dispatch, which hands them to KeepAbove.
      XSelectInput(display, owner, StructureNotifyMask);
    }
    const Atom type = XInternAtom(display, "_NET_WM_WINDOW_TYPE", False);
    const Atom dialog = XInternAtom(display, "_NET_WM_WINDOW_TYPE_DIALOG", False);
    XChangeProperty(display, window, type, XA_ATOM, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(&dialog), 1);
  }
}

void X11Window::State::SetEmbedInfo() {
  const Atom info = XInternAtom(display, "_XEMBED_INFO", False);
  // Version and flags, two 32-bit values; the mapped flag asks the embedder to show the window.
  const long data[2] = {kXEmbedVersion, kXEmbedMapped};
  XChangeProperty(display, window, info, info, 32, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(data), 2);
}

bool X11Window::State::CreateImage(std::string* pError) {
  // calloc: XDestroyImage frees the pixels with free().
  const int bytesPerLine = width * 4;
  // width × height × 4 bytes, zeroed so the picture starts out black.
  char* pData = static_cast<char*>(std::calloc(static_cast<size_t>(bytesPerLine) * height, 1));
  if (!pData) {
    SetError(pError, "out of memory for the window's picture");
    return false;
  }
  // A 32-bit pad with width × 4 bytes per line gives the row layout Show writes into directly.
  image = XCreateImage(display, visual, static_cast<unsigned>(depth), ZPixmap, 0, pData,
                       static_cast<unsigned>(width), static_cast<unsigned>(height), 32,
                       bytesPerLine);
  if (!image) {
    // The buffer belongs to no image yet, so it is freed here.
    std::free(pData);
    SetError(pError, "the window's picture could not be made");
    return false;
  }
  return true;
}

void X11Window::State::Grab() {
  const unsigned int pointerMask = ButtonPressMask | ButtonReleaseMask | PointerMotionMask;
  for (int attempt = 0; attempt < kGrabAttempts; ++attempt) {
    // owner_events True: events inside this connection's own windows are still reported to them as
    // usual.
    const int pointer = XGrabPointer(display, window, True, pointerMask, GrabModeAsync,
                                     GrabModeAsync, None, None, CurrentTime);
    if (pointer == GrabSuccess) {
      grabbed = true;
      break;
    }
    usleep(kGrabRetryMicroseconds);
  }
  // Without the keyboard a pop-up still works by mouse.
  for (int attempt = 0; attempt < kGrabAttempts; ++attempt) {
    if (XGrabKeyboard(display, window, True, GrabModeAsync, GrabModeAsync, CurrentTime) ==
        GrabSuccess) {
      grabbed = true;
      break;
    }
    usleep(kGrabRetryMicroseconds);
  }
}

void X11Window::State::Destroy() {
  if (!display) return;
  // Releases both grabs, even when only one of them succeeded.
  if (grabbed) {
    XUngrabPointer(display, CurrentTime);
    XUngrabKeyboard(display, CurrentTime);
  }
  if (image) XDestroyImage(image);
  if (gc) XFreeGC(display, gc);
  if (window) XDestroyWindow(display, window);
  if (ownColormap) XFreeColormap(display, colormap);
  // Waits until the server has handled these requests while the caller's trap is still open, so
  // their errors go to it.
  XSync(display, False);
  XCloseDisplay(display);
  // A second call then returns at once.
  display = nullptr;
}

void X11Window::State::PutImage(int x, int y, int w, int h) {
  // The image covers the whole window, so source and destination share the same x and y.
  XPutImage(display, window, gc, image, x, y, x, y, static_cast<unsigned>(w),
            static_cast<unsigned>(h));
}

// ---- Events

void X11Window::State::Dispatch(XEvent& event, const EventHandler& handler) {
  switch (event.type) {
    case Expose: {
      const XExposeEvent& expose = event.xexpose;
      // Each exposed area is repainted from the XImage alone; the handler is not asked.
      PutImage(expose.x, expose.y, expose.width, expose.height);
      break;
    }
    case ButtonPress:
      OnButton(event.xbutton, true, handler);
      break;
    case ButtonRelease:
      OnButton(event.xbutton, false, handler);
      break;
    case MotionNotify: {
      const XMotionEvent& motion = event.xmotion;
      WindowEvent out = EventAt(motion.x, motion.y, motion.x_root, motion.y_root, motion.state);
      out.kind = WindowEvent::Kind::kMotion;
      // Buttons 1 and 3 are left and right; for motion these flags tell which buttons are held.
      out.left = motion.state & Button1Mask;
      out.right = motion.state & Button3Mask;
      handler(out);
      break;
    }
    case KeyPress:
      OnKey(event.xkey, handler);
      break;
    case ClientMessage:
      OnClientMessage(event.xclient, handler);
      break;
    case ConfigureNotify:
      // Both the owner's and the window's own changes come here; KeepAbove acts only on the
      // owner's.
      KeepAbove(event.xconfigure.window);
      break;
    case MapNotify:
      KeepAbove(event.xmap.window);
      // A dialog takes the keyboard once it is on screen (before that the
      // server refuses the focus).
      if (kind == WindowOptions::Kind::kDialog && event.xmap.window == window) {
        // RevertToParent hands the focus to the parent when the dialog goes away.
        XSetInputFocus(display, window, RevertToParent, CurrentTime);
      }
      // Mapping one ancestor need not make the window viewable while another is still unmapped, so
      // the server is asked again.
      if (IsSelfOrAncestor(event.xmap.window)) viewable = QueryViewable();
      break;
    case UnmapNotify:
      // Any unmapped window in the chain hides this one.
      if (IsSelfOrAncestor(event.xunmap.window)) viewable = false;
      break;
    case ReparentNotify:
      if (IsSelfOrAncestor(event.xreparent.window)) {
        // A new parent means a new chain of ancestors to watch.
        WatchAncestors();
        viewable = QueryViewable();
      }
      break;
    case VisibilityNotify:
      // Only a viewable window hears how much of it is covered.
      if (event.xvisibility.window == window) {
        // Such an event is sent only to a viewable window, so it also counts as a sign of being
        // viewable.
        viewable = true;
        fullyObscured = event.xvisibility.state == VisibilityFullyObscured;
      }
      break;
    default:
      break;
  }
}

void X11Window::State::OnButton(const XButtonEvent& button, bool press,
                                const EventHandler& handler) {
  WindowEvent out = EventAt(button.x, button.y, button.x_root, button.y_root, button.state);
  // X reports each wheel step as a press and a release of button 4 or 5; only the press counts.
  if (button.button == Button4 || button.button == Button5) {
    if (!press) return;
    out.kind = WindowEvent::Kind::kWheel;
    out.wheel = button.button == Button4 ? 1 : -1;
    out.left = button.state & Button1Mask;
    out.right = button.state & Button3Mask;
    handler(out);
    return;
  }
  // The middle button and any others are dropped.
  if (button.button != Button1 && button.button != Button3) return;
  out.left = button.button == Button1;
  out.right = button.button == Button3;
  if (!press) {
    out.kind = WindowEvent::Kind::kButtonUp;
    handler(out);
    return;
  }
  // For example, a press at time 1000 and another at 1300 by the same button, 2 pixels away, make
  // a double click; a different button never does.
  const bool doubleClick = pressArmed && button.button == pressButton &&
                           button.time - pressTime <= kDoubleClickMs &&
                           std::abs(button.x - pressX) <= kDoubleClickSlop &&
                           std::abs(button.y - pressY) <= kDoubleClickSlop;
  // A third press starts over rather than making a second double click.
  pressArmed = !doubleClick;
  // The press is remembered even when it made a double click, but with pressArmed off, the next
  // press is a plain ButtonDown.
  pressButton = button.button;
  pressTime = button.time;
  pressX = button.x;
  pressY = button.y;
  out.kind = doubleClick ? WindowEvent::Kind::kDoubleClick : WindowEvent::Kind::kButtonDown;
  handler(out);
}

void X11Window::State::OnKey(XKeyEvent& key, const EventHandler& handler) {
  char buffer[32];
  KeySym keysym = NoSymbol;
  // XLookupString gives the keysym after shift and caps lock; the characters written into buffer
  // are never used.
  XLookupString(&key, buffer, sizeof buffer, &keysym, nullptr);
  WindowEvent out = EventAt(key.x, key.y, key.x_root, key.y_root, key.state);
  out.kind = WindowEvent::Kind::kKeyDown;
  out.key = KeyOf(keysym);
  // The keysym, not what XLookupString typed: with Ctrl held that is a
  // control character, and a menu's Alt+letter needs the letter.
  if (out.key == Key::kOther) {
    if (const char32_t c = CodePointOf(keysym)) out.text = EncodeUtf8(c);
  }
  handler(out);
}

void X11Window::State::OnClientMessage(const XClientMessageEvent& message,
                                       const EventHandler& handler) {
  if (message.message_type == wmProtocols &&
      static_cast<Atom>(message.data.l[0]) == wmDeleteWindow) {
    // Stays true from then on, and CloseRequested reports it.
    closeRequested = true;
    WindowEvent out;
    out.kind = WindowEvent::Kind::kCloseRequest;
    handler(out);
  }
}

// ---- X11Window

namespace {

Display* ConnectToDisplay() {
  for (int attempt = 0;; ++attempt) {
    errno = 0;
    Display* pDisplay = XOpenDisplay(nullptr);
    // errno is cleared before each try, so a stale value cannot count as a brief refusal.
    const bool refusedForNow = errno == EAGAIN || errno == ECONNRESET || errno == EINTR;
    // The try with attempt equal to kConnectAttempts is the last; its result, null or not, is
    // returned.
    if (pDisplay || !refusedForNow || attempt == kConnectAttempts) return pDisplay;
    usleep(kConnectRetryMicroseconds);
  }
}

}  // namespace

std::unique_ptr<X11Window> X11Window::Open(const WindowOptions& options, std::string* pError) {
  auto state = std::make_unique<State>();
  state->display = ConnectToDisplay();
  if (!state->display) {
    SetError(pError, "the X display cannot be opened");
    return nullptr;
  }
  // Made without a display: Create and Destroy call XSync themselves wherever an error must arrive
  // before the trap closes.
  X11ErrorTrap trap;
  if (!state->Create(options, pError)) {
    state->Destroy();
    return nullptr;
  }
  return std::unique_ptr<X11Window>(new X11Window(std::move(state)));
}

X11Window::X11Window(std::unique_ptr<State> state) : mState(std::move(state)) {}

X11Window::~X11Window() {
  // Destroy runs inside the trap, so errors while tearing down, such as a parent already
  // destroyed, are recorded rather than ending the process.
  X11ErrorTrap trap;
  mState->Destroy();
}

unsigned long X11Window::Id() const { return mState->window; }
int X11Window::Width() const { return mState->width; }
int X11Window::Height() const { return mState->height; }
// The connection's socket, for a caller's own poll or select loop.
int X11Window::Fd() const { return ConnectionNumber(mState->display); }

void X11Window::Show(const Surface& surface, const Rect& area) {
  State& s = *mState;
  const Rect clipped =
      area.Intersect(Rect{0, 0, s.width, s.height}).Intersect(surface.Bounds());
  if (clipped.IsEmpty()) return;
  XImage* pImage = s.image;
  // A 32-bit pixel, possible at depth 24 too, is written byte by byte in the image's byte order;
  // any other layout goes through XPutPixel.
  const bool direct = pImage->bits_per_pixel == 32;
  const bool lsbFirst = pImage->byte_order == LSBFirst;
  for (int y = clipped.top; y < clipped.bottom; ++y) {
    const std::uint8_t* pSource = surface.Row(y) + clipped.left * Surface::kBytesPerPixel;
    auto* pTarget = reinterpret_cast<std::uint8_t*>(pImage->data) +
                    static_cast<size_t>(y) * pImage->bytes_per_line + clipped.left * 4;
    for (int x = clipped.left; x < clipped.right; ++x) {
      const std::uint32_t pixel = s.format->Pack(pSource);
      pSource += Surface::kBytesPerPixel;
      if (!direct) {
        XPutPixel(pImage, x, y, pixel);
        continue;
      }
      for (int byte = 0; byte < 4; ++byte) {
        // With LSBFirst the low byte goes first: 0xFF102030 is written 30 20 10 FF.
        const int shift = lsbFirst ? 8 * byte : 8 * (3 - byte);
        *pTarget++ = static_cast<std::uint8_t>(pixel >> shift);
      }
    }
  }
  // Only the request that reaches the server is trapped; packing touches the client-side image
  // alone.
  X11ErrorTrap trap;
  s.PutImage(clipped.left, clipped.top, clipped.Width(), clipped.Height());
  // Sends the request without waiting for the server.
  XFlush(s.display);
}

void X11Window::PollEvents(const EventHandler& handler) {
  X11ErrorTrap trap;
  Display* pDisplay = mState->display;
  // Takes every event queued so far, so the handler may run many times in one call, or not at all.
  while (XPending(pDisplay) > 0) {
    XEvent event;
    XNextEvent(pDisplay, &event);
    mState->Dispatch(event, handler);
  }
  XFlush(pDisplay);
}

bool X11Window::WaitForEvents(int timeoutMs) {
  {
    X11ErrorTrap trap;
    // Xlib may already have read events off the socket into its queue, where poll on the socket
    // would not see them.
    if (XPending(mState->display) > 0) return true;
  }
  pollfd watch{Fd(), POLLIN, 0};
  // A negative timeout becomes 0, so the call never blocks without limit; the result is true when
  // the socket becomes readable and false on timeout or error.
  return poll(&watch, 1, std::max(0, timeoutMs)) > 0;
}

void X11Window::ReleasePointer() {
  X11ErrorTrap trap;
  XUngrabPointer(mState->display, CurrentTime);
  XFlush(mState->display);
}

void X11Window::ToScreen(int x, int y, int* pScreenX, int* pScreenY) const {
  X11ErrorTrap trap;
  int screenX = x;
  int screenY = y;
  Window child = 0;
  // If the translation fails, the given x and y are reported unchanged.
  XTranslateCoordinates(mState->display, mState->window, mState->root, x, y, &screenX, &screenY,
                        &child);
  if (pScreenX) *pScreenX = screenX;
  if (pScreenY) *pScreenY = screenY;
}

Rect X11Window::ScreenBounds() const {
  return Rect{0, 0, DisplayWidth(mState->display, mState->screen),
              DisplayHeight(mState->display, mState->screen)};
}

unsigned long X11Window::TopLevelId() const {
  X11ErrorTrap trap;
  Display* pDisplay = mState->display;
  // Under a window manager the top-level window is the one it marked with
  // WM_STATE, below the frame it put around it; without one, the last window
  // before the root.
  const Atom wmState = XInternAtom(pDisplay, "WM_STATE", True);
  Window current = mState->window;
  for (;;) {
    if (wmState != None && HasProperty(pDisplay, current, wmState)) return current;
    Window root = 0;
    Window parent = 0;
    Window* pChildren = nullptr;
    unsigned int count = 0;
    // If the query fails, the window reached so far is answered.
    if (!XQueryTree(pDisplay, current, &root, &parent, &pChildren, &count)) return current;
    if (pChildren) XFree(pChildren);
    if (!parent || parent == root) return current;
    current = parent;
  }
}

// Visible means viewable and not entirely covered; a partly covered window counts as visible.
bool X11Window::IsVisible() const { return mState->viewable && !mState->fullyObscured; }

bool X11Window::CloseRequested() const { return mState->closeRequested; }

void X11Window::Sync() {
  X11ErrorTrap trap;
  // Waits until the server has handled every request sent so far, with errors going to the trap.
  XSync(mState->display, False);
}

}  // namespace gfx
