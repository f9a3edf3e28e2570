#include "app/macos/HandleAppMessage.h"

#include <cstdio>
#include <exception>
#include <string>

#include "app/MainDialog.h"
#include "app/ProgramStartUp.h"
#include "app/ResourceIds.h"
#include "app/SettingsFile.h"
#include "app/ShutDownStandalone.h"
#include "app/StreamUnderflowReport.h"
#include "plugin/PlugIdentity.h"

namespace {

bool gStoppedOnError = false;

INT_PTR LoadSettings() {
  MakeSettingsRecords();
  if (!SetUpSettingsFile()) {
    std::fprintf(stderr,
                 "%s: no home folder (HOME is not set and the user database names none): the "
                 "settings are kept in memory and not saved\n",
                 ProductName);
    return 1;
  }
  // There is one driver: whatever number a file holds means it.
  CurrentSettings->driverType = 0;
  // A folder that could not be made holds no file: nothing is read or
  // written now, and the settings live in memory.
  if (!SettingsFolderExists()) return 1;
  WriteSettingsFile();
  return 0;
}

// The item's text; empty when it has none.
std::string ItemText(HMENU menu, int position) {
  char text[256] = "";
  MENUITEMINFO info{};
  info.cbSize = sizeof info;
  info.fMask = MIIM_STRING;
  info.dwTypeData = text;
  info.cch = sizeof text;
  GetMenuItemInfo(menu, static_cast<UINT>(position), TRUE, &info);
  return text;
}

// The program's menu goes into the application's: every submenu between
// its first and its last, after the application menu, in order. The first
// and the last (File and Help here) have their commands in the
// application menu already.
void MergeProgramMenu(HMENU bar) {
  const HMENU program = SWELL_LoadMenu(SWELL_MenuResources, IDR_MAIN_MENU);
  if (!program) return;
  UINT position = 1;
  for (int i = 1; i < GetMenuItemCount(program) - 1; ++i) {
    const HMENU submenu = GetSubMenu(program, i);
    if (!submenu) continue;
    std::string text = ItemText(program, i);
    MENUITEMINFO item{};
    item.cbSize = sizeof item;
    item.fMask = MIIM_TYPE | MIIM_STATE | MIIM_ID | MIIM_SUBMENU;
    item.fType = MFT_STRING;
    item.dwTypeData = text.data();
    item.hSubMenu = SWELL_DuplicateMenu(submenu);
    InsertMenuItem(bar, position++, TRUE, &item);
  }
  DestroyMenu(program);
}

HWND CreateMainWindow() {
  return SWELL_CreateDialog(SWELL_DialogResources, IDD_MAIN, nullptr, MainDialogProc, 0);
}

// The main window's menu is a copy of the application's menu bar, and so is
// the menu of the modal windows it opens.
void OpenMainWindow() {
  const HMENU current = SWELL_GetCurrentMenu();
  if (!current) {
    CreateMainWindow();
    return;
  }
  const HMENU bar = SWELL_DuplicateMenu(current);
  MergeProgramMenu(bar);
  const HWND window = CreateMainWindow();
  if (!window || !SetMenu(window, bar)) {
    DestroyMenu(bar);
    return;
  }
  SWELL_SetDefaultModalWindowMenu(bar);
}

void StartProgram() {
  BringUpDevicesAndPlugIn();
  StartReportingStreamUnderflows();
  OpenMainWindow();
}

void EndProgram() {
  StopReportingStreamUnderflows();
  // Its WM_DESTROY asks once more to terminate, which changes nothing now.
  if (MainWindow) DestroyWindow(MainWindow);
  ShutDownStandalone();
}

void ForwardCommand(UINT_PTR parameter) {
  const WORD command = LOWORD(parameter);
  if (MainWindow && command != 0) SendMessage(MainWindow, WM_COMMAND, command, 0);
}

INT_PTR Handle(int message, UINT_PTR parameter) {
  // After an error only the tear-down is left to do.
  if (gStoppedOnError && message != kAppDestroy) return 0;
  switch (message) {
    case kAppLoad:
      return LoadSettings();
    case kAppLoaded:
      StartProgram();
      return 0;
    case kAppCommand:
      ForwardCommand(parameter);
      return 0;
    case kAppDestroy:
      EndProgram();
      return 0;
    default:
      return 0;
  }
}

}  // namespace

INT_PTR HandleAppMessage(int message, UINT_PTR parameter) {
  if (message == kAppLoad) gStoppedOnError = false;
  try {
    return Handle(message, parameter);
  } catch (const std::exception& error) {
    std::fprintf(stderr, "%s stops on an error: %s\n", ProductName, error.what());
  } catch (...) {
    std::fprintf(stderr, "%s stops on an error of unknown kind\n", ProductName);
  }
  // The tear-down follows as the application terminates.
  gStoppedOnError = true;
  SWELL_PostQuitMessage(nullptr);
  return 0;
}

bool ProgramStoppedOnError() { return gStoppedOnError; }
