#pragma once

#include <string>
#include <vector>

#include "platform/winapi/swell/SwellApplication.h"

namespace swell {

// Runs the application around a program: its menu bar, the launch, the
// event loop and the end, each told to the program as an AppMessage in the
// order SwellApplication.h gives. One runs at a time, on the GUI thread.
class ApplicationDelegate {
 public:
  explicit ApplicationDelegate(const SwellApplication& application);
  ApplicationDelegate(const ApplicationDelegate&) = delete;
  ApplicationDelegate& operator=(const ApplicationDelegate&) = delete;

  // The one that runs now; null when none does.
  static ApplicationDelegate* Running();

  // Launches with the files to open and serves events until the
  // application terminates; 0.
  int Run(const std::vector<std::string>& files);
  // Has the event loop ask the program whether the application may
  // terminate, once modal runs have ended; nothing once it terminates.
  void RequestTerminate();
  HWND MenuBarWindow() const { return mBar; }

 private:
  INT_PTR Send(int message, UINT_PTR parameter) const;
  HMENU MakeApplicationMenu() const;
  void OpenMenuBar();
  void CloseMenuBar();
  void ShowCurrentMenu();
  void Launch(const std::vector<std::string>& files);
  void BecomeActive();
  // False once the application terminates.
  bool ServeOne();
  bool MayTerminate();
  static void Dispatch(MSG& message);

  SwellApplication mApplication;
  HMENU mMenu = nullptr;
  HWND mBar = nullptr;
  bool mQuitPosted = false;
  bool mTerminating = false;
};

}  // namespace swell
