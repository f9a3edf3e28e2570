#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/graphics/Surface.h"
#include "platform/graphics/X11Window.h"

// Plays the user for window tests: moves the pointer, presses buttons and
// types through the XTest extension on a display connection of its own, and
// looks at windows from outside (where they are, what they show). One
// driver serves one thread; a test may run it on a thread of its own while
// its main thread sits in a modal dialog.
class X11TestDriver {
 public:
  // Null when there is no display ($DISPLAY unset or unreachable) or it
  // lacks XTest.
  static std::unique_ptr<X11TestDriver> Open();
  ~X11TestDriver();
  X11TestDriver(const X11TestDriver&) = delete;
  X11TestDriver& operator=(const X11TestDriver&) = delete;

  // Buttons: 1 left, 3 right, 4 wheel away, 5 wheel toward.
  void MoveTo(int screenX, int screenY);
  void Press(int button);
  void Release(int button);
  void Click(int screenX, int screenY, int button = 1);
  // keysym by X name: "Return", "Escape", "BackSpace", "Shift_L", "a".
  void KeyDown(const char* keysymName);
  void KeyUp(const char* keysymName);
  void Key(const char* keysymName);
  // Types printable ASCII, with shift where a character needs it.
  void Type(const std::string& text);
  // Waits until the display has taken every request of the driver.
  void Sync();

  struct Geometry {
    unsigned long id = 0;
    int x = 0;  // on the screen
    int y = 0;
    int width = 0;
    int height = 0;
  };
  Geometry GeometryOf(unsigned long window);
  // The window's pixels as the display shows them, opaque.
  gfx::Surface Screenshot(unsigned long window);
  // The mapped top-level windows (children of the root).
  std::vector<Geometry> TopLevelWindows(bool overrideRedirectOnly);
  unsigned long FocusWindow();
  // Clears the window to its background and has the display ask it to
  // repaint, as when something that covered it goes away.
  void ExposeWindow(unsigned long window);
  // Maps (on top of its siblings) or unmaps the window, as a host shows or
  // hides the window an editor lies in, and waits until the display has
  // done it.
  void SetMapped(unsigned long window, bool mapped);
  // Whether window is stacked above other, both top-level windows.
  bool IsAbove(unsigned long window, unsigned long other);
  // Marks the window as a window manager marks the top-level windows it
  // manages (WM_STATE).
  void MarkAsManaged(unsigned long window);
  // What a window manager sends when the user clicks a window's close box.
  void RequestClose(unsigned long window);
  std::string Title(unsigned long window);
  // A property of 32-bit items; empty when the window has none by that name.
  std::vector<long> Property32(unsigned long window, const char* name);
  int ChildCount(unsigned long window);

  // A 300 x 200 top-level window at x, y of the screen, once the display has
  // placed it there (without a window manager it lands exactly where asked);
  // null when it cannot be opened or placed.
  std::unique_ptr<gfx::X11Window> OpenPlacedWindow(int x, int y, const char* title);

  // Runs program on the calling thread (a modal dialog, a message loop, an
  // editor served as a host serves it) while user acts with this driver on
  // a thread of its own. Should the user's part go wrong, Rescue ends what
  // it left open rather than the test hanging. Answers what program answers.
  template <typename Result>
  Result WithUser(const std::function<void(X11TestDriver&)>& user,
                  const std::function<Result()>& program) {
    Result result{};
    RunWithUser(user, [&] { result = program(); });
    return result;
  }
  void RunWithUser(const std::function<void(X11TestDriver&)>& user,
                   const std::function<void()>& program);

  // Polls condition until it holds or about five seconds pass.
  static bool WaitFor(const std::function<bool()>& condition);
  // A new pop-up (override-redirect) window that has drawn itself: one whose
  // pixels 2, 2 and 3 in from its bottom right corner are no longer the
  // black it opens with.
  Geometry WaitForPopup();
  // The top-level window titled title, drawn and holding the keyboard focus.
  Geometry WaitForDialog(const std::string& title);
  // Tries to end whatever dialog is left open: Escape with the pointer over
  // each pop-up, then Escape wherever the focus is. For tests whose user
  // part went wrong, so that they fail rather than hang.
  void Rescue();
  // Waits until no pop-up and no window titled title is left.
  bool WaitForGone(const std::string& title = "");

 private:
  struct State;
  explicit X11TestDriver(std::unique_ptr<State> state);
  bool PixelSet(unsigned long window, int x, int y);
  bool Painted(unsigned long window);

  std::unique_ptr<State> mState;
};
