#include "app/linux/WinMain.h"

#include <exception>
#include <stdexcept>

#include "app/DebugPrint.h"
#include "app/MainDialog.h"
#include "app/ResourceIds.h"
#include "app/SettingsFile.h"
#include "app/ShutDownStandalone.h"
#include "app/StreamUnderflowReport.h"
#include "app/linux/MessageLoop.h"
#include "plugin/PlugIdentity.h"

namespace {

// The instance handle WinMain was given, for the main dialog.
HINSTANCE ProgramInstance = nullptr;

void BringRunningInstanceToFront() {
  if (const HWND running = FindWindowA(nullptr, ProductName)) SetForegroundWindow(running);
}

void OpenMainWindow() {
  // Without it the loop would wait for a WM_QUIT that never comes.
  if (!CreateDialogParamA(ProgramInstance, MAKEINTRESOURCE(IDD_MAIN), GetDesktopWindow(),
                          MainDialogProc, 0)) {
    throw std::runtime_error("the main window could not be made");
  }
}

void RunUntilQuit() {
  StartReportingStreamUnderflows();
  RunMessageLoop();
  StopReportingStreamUnderflows();
  // A WM_QUIT from elsewhere leaves the window standing.
  if (MainWindow) DestroyWindow(MainWindow);
}

int Run(HINSTANCE instance) {
  ProgramInstance = instance;
  InitCommonControls();
  MakeSettingsRecords();
  if (!SetUpSettingsFile()) {
    ShutDownStandalone();
    return 1;
  }
  WriteSettingsFile();
  BringUpDevicesAndPlugIn();
  OpenMainWindow();
  RunUntilQuit();
  ShutDownStandalone();
  return 0;
}

// Takes down whatever the start-up made, in the order of a normal end.
int EndAfterError(const char* text) {
  DebugPrint("%s stops on an error: %s\n", ProductName, text);
  StopReportingStreamUnderflows();
  if (MainWindow) DestroyWindow(MainWindow);
  ShutDownStandalone();
  return 1;
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE /*previousInstance*/, LPSTR /*commandLine*/,
                   int /*showCommand*/) {
  if (const HANDLE running = OpenMutexA(MUTEX_ALL_ACCESS, FALSE, ProductName)) {
    BringRunningInstanceToFront();
    CloseHandle(running);
    return 0;
  }
  // Without a guard the program runs all the same.
  const HANDLE guard = CreateMutexA(nullptr, FALSE, ProductName);
  // Another start that came at the same instant made the name first.
  if (guard && GetLastError() == ERROR_ALREADY_EXISTS) {
    BringRunningInstanceToFront();
    CloseHandle(guard);
    return 0;
  }
  int result = 1;
  try {
    result = Run(instance);
  } catch (const std::exception& error) {
    result = EndAfterError(error.what());
  } catch (...) {
    result = EndAfterError("an error of unknown kind");
  }
  // The name stays taken until the handle is closed.
  ReleaseMutex(guard);
  CloseHandle(guard);
  return result;
}
