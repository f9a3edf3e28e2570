#include "app/MainDialog.h"

#include <cstdio>

#include "app/EditorWindow.h"
#include "app/PluginInstance.h"
#include "app/ResourceIds.h"
#include "app/SettingsFile.h"
#include "app/WindowPlatform.h"
#include "platform/framework/standalone/IPlugStandalone.h"
#include "plugin/PlugIdentity.h"

HWND MainWindow = nullptr;

namespace {

// The version is written out, not formatted from ProductVersion: the box
// says what the text says.
constexpr const char* kAboutText =
    "BrivoxAxebench 1.2.0\n"
    "Visit https://brivox.invalid for updates";

void AttachEditor(HWND window) {
  IGraphics* pEditor = PluginInstance->GetGUI();
  if (pEditor && OpenEditorWindow(*pEditor, window)) {
    PluginInstance->OnGUIOpen();
  } else {
    std::printf("couldn't attach gui\n");
  }
}

void DetachEditor() {
  if (IGraphics* pEditor = PluginInstance->GetGUI()) CloseEditorWindow(*pEditor);
}

void ShowAboutBox(HWND window) {
  if (PluginInstance->HostRequestingAboutBox()) return;
  ShowMessageBox(window, kAboutText, MakerName, MB_OK);
}

void ShowPreferences(HWND window) {
  if (RunPreferencesDialog(window) == IDOK) WriteSettingsFile();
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
      PlaceMainWindow(window);
      ShowWindow(window, SW_SHOW);
      return TRUE;
    case WM_CLOSE:
      DestroyWindow(window);
      break;
    case WM_DESTROY:
      DetachEditor();
      MainWindow = nullptr;
      EndProgramWithMainWindow(window);
      break;
    case WM_COMMAND:
      OnCommand(window, LOWORD(wParam));
      break;
    default:
      break;
  }
  return FALSE;
}
