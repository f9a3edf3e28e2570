/*
 * Mirrors the window model onto an X display: Update drops the X windows of top-level windows that
 * are hidden or gone and the hosts of windows that are gone, then opens, moves, retitles and
 * repaints each visible top-level window through Reshape. mShown holds, by handle, each shown
 * window's X11Window, surface, last rect and title; mHosts holds, by handle, the host windows made
 * by ClientHost that carry another library's child in a client area. Close releases a host before
 * its X window goes, and Open embeds it again afterwards. CollectWaits gathers descriptors for
 * polling, and ServeEvents then turns each window's events into UserInput calls through OnEvent.
 */
#include "platform/winapi/X11Presenter.h"

#include <cctype>
#include <cstdio>
#include <set>
#include <vector>

#include "platform/winapi/Desktop.h"
#include "platform/winapi/UserInput.h"
#include "platform/winapi/WinUser.h"
#include "platform/winapi/WindowPainter.h"

namespace winapi {

namespace {

// The virtual-key code of a key the window reported; 0 for a key that only
// types a character (which comes with it as text).
WPARAM VirtualKeyOf(const gfx::WindowEvent& event) {
  switch (event.key) {
    case gfx::Key::kEnter:
      return VK_RETURN;
    case gfx::Key::kEscape:
      return VK_ESCAPE;
    case gfx::Key::kBackspace:
      return VK_BACK;
    case gfx::Key::kDelete:
      return VK_DELETE;
    case gfx::Key::kTab:
      return VK_TAB;
    case gfx::Key::kLeft:
      return VK_LEFT;
    case gfx::Key::kRight:
      return VK_RIGHT;
    case gfx::Key::kUp:
      return VK_UP;
    case gfx::Key::kDown:
      return VK_DOWN;
    case gfx::Key::kHome:
      return VK_HOME;
    case gfx::Key::kEnd:
      return VK_END;
    case gfx::Key::kPageUp:
      return VK_PRIOR;
    case gfx::Key::kPageDown:
      return VK_NEXT;
    default:
      break;
  }
  // The offset from kF1 is added to VK_F1, so kF3 gives VK_F1 + 2; this counts on F1 to F12 lying
  // in order in gfx::Key.
  if (event.key >= gfx::Key::kF1 && event.key <= gfx::Key::kF12) {
    return VK_F1 +
           static_cast<WPARAM>(static_cast<int>(event.key) - static_cast<int>(gfx::Key::kF1));
  }
  // Any other key counts only when it brought exactly one byte of text: a space gives VK_SPACE and
  // a letter or digit its upper-case form, so 'a' and 'A' both give 'A'; punctuation gives 0.
  if (event.text.size() != 1) return 0;
  const unsigned char c = static_cast<unsigned char>(event.text[0]);
  if (c == ' ') return VK_SPACE;
  if (std::isalnum(c)) return static_cast<WPARAM>(std::toupper(c));
  return 0;
}

bool SameRect(const RECT& a, const RECT& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

}  // namespace

X11Presenter::X11Presenter(std::unique_ptr<X11Desktop> desktop) : mDesktop(std::move(desktop)) {
  // Whatever is on show already comes up on the display.
  for (Window* pWindow : Desktop::Instance().TopLevels()) pWindow->SetNeedsPaint(true);
}

// The shown windows close first, which releases their hosts out of them, and only then are the
// hosts destroyed.
X11Presenter::~X11Presenter() {
  for (auto& [handle, shown] : mShown) Close(handle, shown);
  for (const auto& [handle, host] : mHosts) mDesktop->Destroy(host);
}

RECT X11Presenter::Screen() { return mDesktop->Screen(); }

// ---- Bringing the display up to date

void X11Presenter::Update() {
  Desktop& desktop = Desktop::Instance();
  // An entry whose window is gone from the model or not visible is closed and erased; erase
  // returns the next entry, so that branch does not advance the iterator.
  for (auto entry = mShown.begin(); entry != mShown.end();) {
    const Window* pWindow = desktop.Find(entry->first);
    if (pWindow && pWindow->IsVisible()) {
      ++entry;
      continue;
    }
    Close(entry->first, entry->second);
    entry = mShown.erase(entry);
  }
  // A host stays while its window exists, even when hidden; only a window gone from the model
  // destroys its host.
  for (auto host = mHosts.begin(); host != mHosts.end();) {
    if (desktop.Find(host->first)) {
      ++host;
      continue;
    }
    mDesktop->Destroy(host->second);
    host = mHosts.erase(host);
  }
  // Backmost first, so that an owner is on screen before what it owns.
  const std::vector<Window*> windows(desktop.TopLevels().rbegin(), desktop.TopLevels().rend());
  for (Window* pWindow : windows) {
    // operator[] adds an empty Shown for a window that has just become visible, which Reshape then
    // opens.
    if (pWindow->IsVisible()) Reshape(*pWindow, mShown[pWindow->Handle()]);
  }
}

void X11Presenter::Hide(HWND window) {
  const auto shown = mShown.find(window);
  if (shown == mShown.end()) return;
  Close(window, shown->second);
  mShown.erase(shown);
}

// A change of size opens the X window anew, while a move alone only moves it: from (10,10,110,60)
// to (20,10,120,60) the size stays 100 x 50, so Move goes to 20,10; to (10,10,130,60) the width
// becomes 120, so Open runs.
void X11Presenter::Reshape(Window& window, Shown& shown) {
  const RECT rect = window.ScreenRect();
  const bool resized = shown.x11 && (rect.right - rect.left != shown.rect.right - shown.rect.left ||
                                     rect.bottom - rect.top != shown.rect.bottom - shown.rect.top);
  if (!shown.x11 || resized) {
    Open(window, shown);
    // Open failed and has reported it; the entry keeps no X window, so the next Update tries
    // again.
    if (!shown.x11) return;
  } else if (!SameRect(rect, shown.rect)) {
    mDesktop->Move(shown.x11->Id(), rect.left, rect.top);
    shown.rect = rect;
  }
  if (shown.title != window.Text()) {
    mDesktop->SetTitle(shown.x11->Id(), window.Text());
    shown.title = window.Text();
  }
  if (!window.NeedsPaint()) return;
  WindowPainter::Paint(window, shown.surface);
  shown.x11->Show(shown.surface, shown.surface.Bounds());
  window.SetNeedsPaint(false);
}

// Any earlier X window for this handle closes first, so its host is released before the new one is
// made.
void X11Presenter::Open(Window& window, Shown& shown) {
  Close(window.Handle(), shown);
  const RECT rect = window.ScreenRect();
  gfx::WindowOptions options;
  options.x = rect.left;
  options.y = rect.top;
  options.width = rect.right - rect.left;
  options.height = rect.bottom - rect.top;
  options.title = window.Text();
  if (window.Behavior().IsPopup()) {
    options.kind = gfx::WindowOptions::Kind::kPopup;
    // The press that opened it holds the pointer for another window of ours.
    for (auto& [handle, other] : mShown) {
      if (other.x11) other.x11->ReleasePointer();
    }
  } else if (window.Owner() || window.NativeOwner()) {
    options.kind = gfx::WindowOptions::Kind::kDialog;
    options.transientFor =
        window.Owner() ? NativeOf(window.Owner()->Handle()) : window.NativeOwner();
  }
  std::string error;
  shown.x11 = gfx::X11Window::Open(options, &error);
  if (!shown.x11) {
    std::fprintf(stderr, "winapi: window \"%s\" cannot be shown: %s\n", window.Text().c_str(),
                 error.c_str());
    return;
  }
  shown.rect = rect;
  shown.title = window.Text();
  // Reshape goes on after Open returns, so this mark has the new window painted in the same pass.
  window.SetNeedsPaint(true);
  EmbedHost(window, shown);
  // Only the model's active window takes the keyboard, and never a pop-up.
  if (Desktop::Instance().Active() == &window && !window.Behavior().IsPopup()) {
    mDesktop->Activate(shown.x11->Id());
  }
}

void X11Presenter::Close(HWND handle, Shown& shown) {
  if (!shown.x11) return;
  // A foreign child in the client area must outlive the window it sat in.
  const auto host = mHosts.find(handle);
  if (host != mHosts.end()) mDesktop->Release(host->second);
  // The host entry in mHosts stays, for a later Open to embed again.
  shown.x11.reset();
}

// The host sits below the menu bar at 0, MenuBarHeight and fills the client area; nothing happens
// without a host or while the window is not shown.
void X11Presenter::EmbedHost(const Window& window, const Shown& shown) {
  const auto host = mHosts.find(window.Handle());
  if (host == mHosts.end() || !shown.x11) return;
  mDesktop->Embed(host->second, shown.x11->Id(), 0, window.MenuBarHeight(), window.ClientWidth(),
                  window.ClientHeight());
}

// Hosts belong to the top-level window, so all children of one window share one host; a new host
// is embedded at once when its window is shown, and otherwise by Open later.
unsigned long X11Presenter::ClientHost(const Window& window) {
  const Window& top = window.TopLevel();
  auto host = mHosts.find(top.Handle());
  if (host == mHosts.end()) {
    host = mHosts.emplace(top.Handle(), mDesktop->CreateHost(top.ClientWidth(), top.ClientHeight()))
               .first;
    const auto shown = mShown.find(top.Handle());
    if (shown != mShown.end()) EmbedHost(top, shown->second);
  }
  return host->second;
}

unsigned long X11Presenter::NativeOf(HWND window) const {
  const auto shown = mShown.find(window);
  return shown != mShown.end() && shown->second.x11 ? shown->second.x11->Id() : 0;
}

HWND X11Presenter::WindowHolding(unsigned long native) {
  // Climbs from native through its X parents until ParentOf gives 0 at the root or a gone window,
  // checking shown windows and then hosts at each step, so a foreign child deep inside a host maps
  // to the host's window.
  for (unsigned long window = native; window; window = mDesktop->ParentOf(window)) {
    for (const auto& [handle, shown] : mShown) {
      if (shown.x11 && shown.x11->Id() == window) return handle;
    }
    for (const auto& [handle, host] : mHosts) {
      if (host == window) return handle;
    }
  }
  return nullptr;
}

// ---- Waiting and input

bool X11Presenter::CollectWaits(std::vector<pollfd>& waits) {
  bool ready = false;
  for (const auto& [handle, shown] : mShown) {
    if (!shown.x11) continue;
    waits.push_back(pollfd{shown.x11->Fd(), POLLIN, 0});
    // Events read into the connection's queue already leave no trace on its
    // descriptor.
    ready = ready || shown.x11->WaitForEvents(0);
  }
  return ready;
}

void X11Presenter::ServeEvents() {
  // Handles are copied first because a handler may show, hide or close windows and so change
  // mShown; each is looked up again and skipped when gone or closed.
  std::vector<HWND> handles;
  for (const auto& [handle, shown] : mShown) handles.push_back(handle);
  for (const HWND handle : handles) {
    const auto shown = mShown.find(handle);
    if (shown == mShown.end() || !shown->second.x11) continue;
    shown->second.x11->PollEvents(
        [this, handle](const gfx::WindowEvent& event) { OnEvent(handle, event); });
  }
}

void X11Presenter::FollowWindowManager(Window& window, const gfx::WindowEvent& event) {
  // A window manager may put a window elsewhere than asked, and the user
  // may move it: the pointer tells where it really is.
  const RECT rect = window.ScreenRect();
  // event.x, event.y are inside the window and screenX, screenY on the screen, so their difference
  // is the window's origin: a press at 30,40 reported at 130,140 puts it at 100,100. The size is
  // kept, and the recorded rect follows so Reshape does not move it back.
  const int left = event.screenX - event.x;
  const int top = event.screenY - event.y;
  if (left == rect.left && top == rect.top) return;
  const RECT moved{left, top, left + (rect.right - rect.left), top + (rect.bottom - rect.top)};
  window.SetRect(moved);
  mShown[window.Handle()].rect = moved;
}

void X11Presenter::OnEvent(HWND handle, const gfx::WindowEvent& event) {
  using Kind = gfx::WindowEvent::Kind;
  Window* pWindow = Desktop::Instance().Find(handle);
  if (!pWindow) return;
  // Every kind other than a key or a close request carries pointer coordinates; pop-ups are not
  // followed.
  const bool mouse = event.kind != Kind::kKeyDown && event.kind != Kind::kCloseRequest;
  if (mouse && !pWindow->Behavior().IsPopup()) FollowWindowManager(*pWindow, event);
  switch (event.kind) {
    case Kind::kButtonDown:
      UserInput::MouseAt(handle,
                         event.left ? UserInput::Mouse::kDown : UserInput::Mouse::kRightDown,
                         event.x, event.y);
      break;
    case Kind::kDoubleClick:
      UserInput::MouseAt(handle,
                         event.left ? UserInput::Mouse::kDoubleClick : UserInput::Mouse::kRightDown,
                         event.x, event.y);
      break;
    case Kind::kButtonUp:
      UserInput::MouseAt(handle, event.left ? UserInput::Mouse::kUp : UserInput::Mouse::kRightUp,
                         event.x, event.y);
      break;
    case Kind::kMotion:
      UserInput::MouseAt(handle, UserInput::Mouse::kMove, event.x, event.y);
      break;
    case Kind::kWheel:
      UserInput::MouseAt(handle, UserInput::Mouse::kWheel, event.x, event.y, event.wheel);
      break;
    case Kind::kKeyDown: {
      KeyState keys;
      keys.shift = event.shift;
      keys.ctrl = event.ctrl;
      keys.alt = event.alt;
      keys.text = event.text;
      UserInput::Key(handle, VirtualKeyOf(event), keys);
      break;
    }
    case Kind::kCloseRequest:
      UserInput::Close(handle);
      break;
  }
}

// ---- Other programs' windows, and the front

unsigned long X11Presenter::FindForeignWindow(const std::string& title) {
  // Both our shown X windows and our hosts are left out, so a title that matches one of ours is
  // never returned.
  std::set<unsigned long> ours;
  for (const auto& [handle, shown] : mShown) {
    if (shown.x11) ours.insert(shown.x11->Id());
  }
  for (const auto& [handle, host] : mHosts) ours.insert(host);
  return mDesktop->FindByTitle(title, ours);
}

// Always true; Activate reports nothing back.
bool X11Presenter::ActivateForeignWindow(unsigned long native) {
  mDesktop->Activate(native);
  return true;
}

bool X11Presenter::ForeignRect(unsigned long native, RECT* pRect) {
  return mDesktop->Geometry(native, pRect);
}

void X11Presenter::Raise(const Window& window) {
  const unsigned long native = NativeOf(window.TopLevel().Handle());
  // Nothing happens while the top-level window is not shown, or when window itself is a pop-up.
  if (native && !window.Behavior().IsPopup()) mDesktop->Activate(native);
}

}  // namespace winapi
