#pragma once

#include "platform/winapi/WinTypes.h"
#include "platform/winapi/WinUser.h"

// The application around a program of the SWELL-style layer: it runs the
// event loop and drives the program by calling one routine of it with an
// AppMessage code. The application shows a menu bar of its own across the
// top of the screen: the menu of the frontmost window that has one
// (SetMenu), while a modal dialog or message box runs the default modal
// window menu, and otherwise its own application menu (About,
// Preferences..., Quit). A command chosen there reaches the program as
// kAppCommand.

enum AppMessage : int {
  // Once, when the application's menu bar exists, before launching ends.
  kAppLoad = 1,
  // Once, when launching has finished.
  kAppLoaded = 2,
  // Once, when the application terminates.
  kAppDestroy = 3,
  // Whether the application may terminate: a result other than 0 keeps it
  // running.
  kAppMayTerminate = 4,
  // At launch, for each file named on the command line; the parameter is
  // its path (a const char*).
  kAppOpenFile = 80,
  // At launch without files: whether to open an untitled document (82); a
  // result other than 0 asks the program to open one (81).
  kAppOpenUntitled = 81,
  kAppShouldOpenUntitled = 82,
  // A command of the application's menu bar; the parameter is its
  // identifier, never 0.
  kAppCommand = 153,
  // A key pressed or released, before the window that has the keyboard
  // gets it; the parameter is the MSG. A result other than 0 takes it.
  kAppKeyEvent = 256,
  // The application became active (1) or inactive (0). With a result of 0
  // every top-level window gets WM_ACTIVATEAPP with the same wParam.
  kAppActivation = 4096,
};

constexpr UINT WM_ACTIVATEAPP = 0x001C;

// The program's routine that gets every AppMessage.
using AppMessageHandler = INT_PTR (*)(int message, UINT_PTR parameter);

struct SwellApplication {
  // The title of the application menu, first on the menu bar.
  const char* name;
  // The commands of the application menu's items.
  UINT aboutCommand;
  UINT preferencesCommand;
  UINT quitCommand;
  AppMessageHandler handleAppMessage;
};

// Runs the application: shows its windows on the X display ($DISPLAY; the
// windows run unseen, with a word on standard error, when there is none),
// launches (kAppLoad, the files or the untitled question, kAppLoaded,
// kAppActivation 1), then serves events until the application terminates.
// It terminates on SWELL_PostQuitMessage, on SIGINT or SIGTERM, and when
// its menu bar is closed: kAppMayTerminate, then, unless the program keeps
// it, kAppDestroy. Arguments that start with '-' are not files. Answers 0.
int SWELL_ApplicationMain(int argc, char** argv, const SwellApplication& application);

// Asks the running application to terminate once the event loop is back:
// modal dialogs and message boxes end first. Once it terminates, asking
// again changes nothing. The window is not looked at.
void SWELL_PostQuitMessage(HWND window);
// What the application's menu bar shows now; null when no application runs.
HMENU SWELL_GetCurrentMenu();
// The menu the application's bar shows while a modal dialog or message box
// runs; it stays the caller's (null: the bar shows what it would anyway).
void SWELL_SetDefaultModalWindowMenu(HMENU menu);
