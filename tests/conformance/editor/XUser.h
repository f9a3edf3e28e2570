#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

// Plays the user in window tests: moves the pointer, clicks, drags and types
// through the XTest extension, and looks at the screen's windows from
// outside. It has a display connection of its own and serves one thread, so
// a test can run it on a thread of its own while the main thread sits in a
// plug-in's modal dialog.
class XUser {
 public:
  struct Window {
    unsigned long id = 0;
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    bool popup = false;
    std::string title;
  };

  // Null without a display or without XTest.
  static std::unique_ptr<XUser> Open();
  ~XUser();
  XUser(const XUser&) = delete;
  XUser& operator=(const XUser&) = delete;

  void MoveTo(int x, int y);
  // Buttons: 1 left, 3 right.
  void Click(int x, int y, unsigned int button = 1);
  // Presses at the start, moves in steps, releases at the end.
  void Drag(int x0, int y0, int x1, int y1, int steps);
  // A press held until Release, as a user holding a knob.
  void Press(int x, int y, unsigned int button = 1);
  void Release(unsigned int button = 1);
  // Printable ASCII, with shift where a character needs it.
  void Type(const std::string& text);
  // A key by its X name: "Return", "Escape".
  void Key(const char* keysymName);

  // The mapped top-level windows.
  std::vector<Window> Windows();
  std::set<unsigned long> WindowIds();
  int ChildCount(unsigned long window);
  unsigned long FocusWindow();

  // A mapped pop-up window not among before; id 0 after a few seconds
  // without one.
  Window WaitForPopup(const std::set<unsigned long>& before);
  // The mapped window titled title, once it holds the keyboard focus; id 0
  // after a few seconds without.
  Window WaitForDialog(const std::string& title);
  static bool WaitFor(const std::function<bool()>& condition,
                      std::chrono::milliseconds timeout = std::chrono::seconds(10));

 private:
  struct State;
  explicit XUser(std::unique_ptr<State> state);
  void KeyStroke(unsigned long keysym);

  std::unique_ptr<State> mState;
};
