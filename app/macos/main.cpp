// The program's macOS variant: the application runs the event loop and
// drives the program through HandleAppMessage.

#include <cstdio>
#include <exception>

#include "app/ProgramResourcesFolder.h"
#include "app/ResourceIds.h"
#include "app/ShutDownStandalone.h"
#include "app/macos/AppResources.h"
#include "app/macos/HandleAppMessage.h"
#include "platform/winapi/swell/Swell.h"
#include "plugin/PlugIdentity.h"
#include "plugin/PlugModuleHandle.h"

namespace {

// The dialogs and the menu are in place before main, as the program is
// loaded.
const bool gResourcesRegistered = (RegisterAppResources(), true);

// The application menu's commands are the program's own: About, Preferences
// and Quit reach the main window as its menu's would.
const SwellApplication kApplication{ProductName, IDM_ABOUT, IDM_PREFERENCES, IDM_QUIT,
                                    &HandleAppMessage};

}  // namespace

int main(int argc, char** argv) {
  // Lines reach a terminal or a log as they are printed.
  std::setvbuf(stdout, nullptr, _IOLBF, 0);
  PlugModuleHandle = ProgramResourcesFolder();
  try {
    SWELL_ApplicationMain(argc, argv, kApplication);
  } catch (const std::exception& error) {
    // An error in the event loop: the application is gone, the program's
    // tear-down is still to run.
    std::fprintf(stderr, "%s stops on an error: %s\n", ProductName, error.what());
    ShutDownStandalone();
    return 1;
  }
  return ProgramStoppedOnError() ? 1 : 0;
}
