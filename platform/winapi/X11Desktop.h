#pragma once

#include <memory>
#include <set>
#include <string>

#include "platform/winapi/WinTypes.h"

struct _XDisplay;

namespace winapi {

// Our own connection to the X display, for what a window's own connection
// does not do: the screen's size, placing and naming top-level windows,
// bringing a window (ours or another program's) to the front, finding
// another program's window by title, and the windows that hold a foreign
// child in a client area. Errors (a window that went away meanwhile) are
// ignored. It serves the GUI thread.
class X11Desktop {
 public:
  static std::unique_ptr<X11Desktop> Open(std::string* pError);
  ~X11Desktop();
  X11Desktop(const X11Desktop&) = delete;
  X11Desktop& operator=(const X11Desktop&) = delete;

  RECT Screen() const;
  void Move(unsigned long window, int x, int y);
  void SetTitle(unsigned long window, const std::string& title);
  // Raises the window and asks the window manager (or, without one, the
  // server) to give it the keyboard.
  void Activate(unsigned long window);
  // A window whose title is title, case not regarded, other than ours; 0
  // when none.
  unsigned long FindByTitle(const std::string& title, const std::set<unsigned long>& ours);
  // The window's parent; 0 for the root, or for a window that is gone.
  unsigned long ParentOf(unsigned long window);
  // Where the window is on the screen; false when it is gone.
  bool Geometry(unsigned long window, RECT* pRect);

  // A window to hold another library's child window: made off screen, put
  // into a window of ours at x, y with the size given, taken out again
  // before that window closes.
  unsigned long CreateHost(int width, int height);
  void Embed(unsigned long host, unsigned long parent, int x, int y, int width, int height);
  void Release(unsigned long host);
  void Destroy(unsigned long window);

 private:
  explicit X11Desktop(_XDisplay* display);
  unsigned long Search(unsigned long window, const std::string& title,
                       const std::set<unsigned long>& ours, int depth);
  std::string TitleOf(unsigned long window);

  _XDisplay* mDisplay;
  unsigned long mRoot;
};

}  // namespace winapi
