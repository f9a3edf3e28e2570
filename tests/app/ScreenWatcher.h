#pragma once

#include <memory>
#include <vector>

struct _XDisplay;

// What the program's window tests look at on the X display beside what the
// test driver shows: the screen's size, a window's children in stacking
// order, and a window of the test's that covers others and takes the
// keyboard.
class ScreenWatcher {
 public:
  // Null without a display.
  static std::unique_ptr<ScreenWatcher> Open();
  ~ScreenWatcher();
  ScreenWatcher(const ScreenWatcher&) = delete;
  ScreenWatcher& operator=(const ScreenWatcher&) = delete;

  int ScreenWidth() const;
  int ScreenHeight() const;
  unsigned long Root() const;
  // Bottom to top.
  std::vector<unsigned long> Children(unsigned long window) const;
  // A plain window at x, y on top of the others, once it holds the keyboard
  // focus; 0 when it does not get it.
  unsigned long Cover(int x, int y, int width, int height);
  void Destroy(unsigned long window);

 private:
  explicit ScreenWatcher(_XDisplay* display) : mDisplay(display) {}

  _XDisplay* mDisplay;
};
