// The program's entry on Linux: what the system does for a Windows program
// before its WinMain (its resources in place, the screen at hand), and the
// signals that end a program here.

#include <cstdio>
#include <string>

#include "app/ProgramResourcesFolder.h"
#include "app/linux/ProgramResources.h"
#include "app/linux/TerminationSignals.h"
#include "app/linux/WinMain.h"
#include "platform/winapi/NativeHost.h"
#include "platform/winapi/Windows.h"
#include "plugin/PlugIdentity.h"
#include "plugin/PlugModuleHandle.h"

int main() {
  SetUpProgramSignals();
  // Lines reach a terminal or a log as they are printed.
  std::setvbuf(stdout, nullptr, _IOLBF, 0);
  PlugModuleHandle = ProgramResourcesFolder();
  // Without a screen there is no main window to run: end as any failed
  // start does, before the settings or a device are touched.
  std::string error;
  if (!winapi::AttachX11Display(&error)) {
    std::fprintf(stderr, "%s stops on an error: %s\n", ProductName, error.c_str());
    return 1;
  }
  RegisterProgramResources();
  CloseMainWindowOnTerminationSignals();
  char commandLine[] = "";
  const int result = WinMain(GetModuleHandleA(nullptr), nullptr, commandLine, SW_SHOWNORMAL);
  winapi::DetachX11Display();
  return result;
}
