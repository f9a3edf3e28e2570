#pragma once

#include <functional>

#include "platform/winapi/WindowBehavior.h"

namespace swell {

// The application's menu bar: a window across the top of the screen that is
// nothing but its menu bar. A command chosen there goes to onCommand (never
// a command 0); closing the window is the application's own quit, onClose.
class MenuBarWindowBehavior : public winapi::WindowBehavior {
 public:
  static constexpr ATOM kAtom = 0xC080;
  static constexpr const char* kClassName = "SwellMenuBar";

  MenuBarWindowBehavior(std::function<void(UINT)> onCommand, std::function<void()> onClose)
      : mOnCommand(std::move(onCommand)), mOnClose(std::move(onClose)) {}

  ATOM Atom() const override { return kAtom; }
  const char* ClassName() const override { return kClassName; }
  LRESULT Handle(winapi::Window& window, UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  std::function<void(UINT)> mOnCommand;
  std::function<void()> mOnClose;
};

}  // namespace swell
