/*
 * Owns the window and its backing surface, and runs a loop that repaints on demand, calls the idle
 * callback on a fixed period and hands each window event to the subclass until Finish is called.
 */
#include "platform/framework/editor/ModalWindow.h"

#include <algorithm>
#include <chrono>

ModalWindow::ModalWindow(Idle idle) : mIdle(std::move(idle)) {}

ModalWindow::~ModalWindow() = default;

bool ModalWindow::Open(const gfx::WindowOptions& options) {
  mWindow = gfx::X11Window::Open(options);
  if (!mWindow) return false;
  // The surface takes the window's size, which gives Width, Height and Contains their frame.
  mSurface = gfx::Surface(mWindow->Width(), mWindow->Height());
  return true;
}

bool ModalWindow::RunModal() {
  if (!mWindow) return false;
  using Clock = std::chrono::steady_clock;
  const auto period = std::chrono::milliseconds(kIdleMs);
  // A deadline of now makes the first idle call run at once.
  auto nextIdle = Clock::now();
  mDone = false;
  // Forces a paint before the first wait, so the window never shows an undrawn surface.
  mInvalid = true;
  while (!mDone) {
    if (mInvalid) {
      mInvalid = false;
      Paint(mSurface);
      mWindow->Show(mSurface, mSurface.Bounds());
    }
    const auto now = Clock::now();
    if (now >= nextIdle) {
      RunIdle();
      // The next deadline counts from now, not from the missed one, so a late pass brings no burst
      // of catch-up calls.
      nextIdle = now + period;
    }
    const auto wait = std::chrono::duration_cast<std::chrono::milliseconds>(nextIdle - Clock::now());
    // An overdue deadline waits 0 ms instead of a negative time.
    mWindow->WaitForEvents(static_cast<int>(std::max<long long>(0, wait.count())));
    mWindow->PollEvents([this](const gfx::WindowEvent& event) { OnEvent(event); });
  }
  // The window is released once the loop ends, so another RunModal needs a new Open.
  mWindow.reset();
  return true;
}

void ModalWindow::RunIdle() {
  if (mIdle) mIdle();
}
