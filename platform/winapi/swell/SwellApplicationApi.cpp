// The application calls of SwellApplication.h.

#include <cstdio>
#include <string>
#include <vector>

#include "platform/winapi/NativeHost.h"
#include "platform/winapi/swell/ApplicationDelegate.h"
#include "platform/winapi/swell/CurrentMenuBar.h"
#include "platform/winapi/swell/SwellApplication.h"

int SWELL_ApplicationMain(int argc, char** argv, const SwellApplication& application) {
  std::string error;
  const bool shown = winapi::AttachX11Display(&error);
  // A missing display does not stop the run; whether the display is detached afterwards depends
  // only on this flag.
  if (!shown) {
    std::fprintf(stderr, "%s: no display, so the windows run unseen: %s\n",
                 application.name ? application.name : "application", error.c_str());
  }
  std::vector<std::string> files;
  for (int i = 1; i < argc; ++i) {
    // Null entries and any argument starting with '-' are skipped, and the remaining paths keep
    // their command-line order.
    if (argv[i] && argv[i][0] != '-') files.emplace_back(argv[i]);
  }
  // The delegate is a temporary that lives only for this Run, and its result is what this call
  // answers.
  const int result = swell::ApplicationDelegate(application).Run(files);
  if (shown) winapi::DetachX11Display();
  return result;
}

void SWELL_PostQuitMessage(HWND /*window*/) {
  // With no running delegate the request is dropped, and the window argument is ignored.
  if (swell::ApplicationDelegate* pRunning = swell::ApplicationDelegate::Running()) {
    pRunning->RequestTerminate();
  }
}

HMENU SWELL_GetCurrentMenu() { return swell::CurrentMenuBar::Instance().Current(); }

void SWELL_SetDefaultModalWindowMenu(HMENU menu) {
  swell::CurrentMenuBar::Instance().SetDefaultModalMenu(menu);
}
