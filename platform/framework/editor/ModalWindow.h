#pragma once

#include <functional>
#include <memory>

#include "platform/graphics/Surface.h"
#include "platform/graphics/WindowEvent.h"
#include "platform/graphics/X11Window.h"

// The base of our own dialog windows: a window drawn from a surface, and a
// nested event loop that runs on the caller's thread until the dialog is
// done, so that to its caller a dialog is one blocking call. While it runs,
// idle (when given) is called about 25 times per second, for the window
// underneath to keep itself drawn.
class ModalWindow {
 public:
  using Idle = std::function<void()>;

  virtual ~ModalWindow();
  ModalWindow(const ModalWindow&) = delete;
  ModalWindow& operator=(const ModalWindow&) = delete;

 protected:
  static constexpr int kIdleMs = 40;

  explicit ModalWindow(Idle idle);

  // Opens the window; false when it cannot be made.
  bool Open(const gfx::WindowOptions& options);
  // Shows the window and serves it until Finish; false at once when the
  // window is not open.
  bool RunModal();
  void Finish() { mDone = true; }
  // Asks for Paint before the loop waits again.
  void Invalidate() { mInvalid = true; }

  int Width() const { return mSurface.Width(); }
  int Height() const { return mSurface.Height(); }
  bool Contains(const gfx::WindowEvent& event) const {
    return event.x >= 0 && event.y >= 0 && event.x < Width() && event.y < Height();
  }

  virtual void Paint(gfx::Surface& surface) = 0;
  // Every event of the window; a dialog takes kCloseRequest as a cancel.
  virtual void OnEvent(const gfx::WindowEvent& event) = 0;

 private:
  void RunIdle();

  Idle mIdle;
  std::unique_ptr<gfx::X11Window> mWindow;
  gfx::Surface mSurface;
  bool mDone = false;
  bool mInvalid = true;
};
