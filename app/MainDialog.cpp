/*
 * The main dialog's procedure, which puts the plug-in's editor into the window when the dialog is
 * made, then sizes, centres and shows it. It answers the About, Preferences and Quit menu items.
 * On WM_DESTROY it closes the editor before clearing MainWindow and ending the message loop.
 */
#include "app/MainDialog.h"

#include <cstdio>

#include "app/EditorWindow.h"
#include "app/PluginInstance.h"
#include "app/PreferencesDialog.h"
#include "app/ResourceIds.h"
#include "app/SettingsFile.h"
#include "platform/framework/standalone/IPlugStandalone.h"
#include "plugin/PlugIdentity.h"

HWND MainWindow = nullptr;

namespace {

// The editor's size in pixels.
constexpr int kEditorWidth = 728;
constexpr int kEditorHeight = 609;

// The version is written out, not formatted from ProductVersion: the box
// says what the text says.
constexpr const char* kAboutText =
    "BrivoxAxebench 1.2.0\n"
    "Visit https://brivox.invalid for updates";

void AttachEditor(HWND window) {
  IGraphics* pEditor = PluginInstance->GetGUI();
  if (pEditor && OpenEditorWindow(*pEditor, window)) {
    // The plug-in hears of an open GUI only when the editor window was really made.
    PluginInstance->OnGUIOpen();
  } else {
    std::printf("couldn't attach gui\n");
  }
}

void DetachEditor() {
  if (IGraphics* pEditor = PluginInstance->GetGUI()) CloseEditorWindow(*pEditor);
}

void ShowAboutBox(HWND window) {
  // When the host call returns true, no message box is shown.
  if (PluginInstance->HostRequestingAboutBox()) return;
  MessageBoxA(window, kAboutText, MakerName, MB_OK);
}

void ShowPreferences(HWND window) {
  const INT_PTR result =
      DialogBoxParamA(GetModuleHandleA(nullptr), MAKEINTRESOURCE(IDD_PREFERENCES), window,
                      PreferencesDialogProc, 0);
  // Settings go to the file only when the dialog ends with OK.
  if (result == IDOK) WriteSettingsFile();
}

void OnCommand(HWND window, WORD command) {
  switch (command) {
    case IDM_ABOUT:
      ShowAboutBox(window);
      break;
    case IDM_PREFERENCES:
      ShowPreferences(window);
      break;
    case IDM_QUIT:
      DestroyWindow(window);
      break;
    default:
      // Enter and Escape arrive here as IDOK and IDCANCEL: the window stays.
      break;
  }
}

}  // namespace

INT_PTR CALLBACK MainDialogProc(HWND window, UINT message, WPARAM wParam, LPARAM /*lParam*/) {
  switch (message) {
    case WM_INITDIALOG:
      MainWindow = window;
      AttachEditor(window);
      // The size is worked out from the window's frame, so the editor's client area ends up at
      // exactly 728 by 609.
      SizeAndCenterMainWindow(window);
      ShowWindow(window, SW_SHOW);
      return TRUE;
    case WM_CLOSE:
      DestroyWindow(window);
      break;
    case WM_DESTROY:
      // The editor is closed while the main window still exists, as CloseEditorWindow requires.
      DetachEditor();
      MainWindow = nullptr;
      PostQuitMessage(0);
      break;
    case WM_COMMAND:
      OnCommand(window, LOWORD(wParam));
      break;
    default:
      break;
  }
  return FALSE;
}

void SizeAndCenterMainWindow(HWND window) {
  const int screenWidth = GetSystemMetrics(SM_CXSCREEN);
  const int screenHeight = GetSystemMetrics(SM_CYSCREEN);
  RECT outer{};
  RECT client{};
  GetWindowRect(window, &outer);
  GetClientRect(window, &client);
  // The frame is the outer size minus the client size: an outer width of 744 around a 728-wide
  // client gives 16, so the window is made 744 wide. On a 1920-pixel screen its left edge is at
  // 960 - 364 = 596.
  const int frameWidth = (outer.right - outer.left) - (client.right - client.left);
  const int frameHeight = (outer.bottom - outer.top) - (client.bottom - client.top);
  MoveWindow(window, screenWidth / 2 - kEditorWidth / 2, screenHeight / 2 - kEditorHeight / 2,
             kEditorWidth + frameWidth, kEditorHeight + frameHeight, FALSE);
}
