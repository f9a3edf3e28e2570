#include "app/ProgramResources.h"

#include "app/PreferencesResource.h"
#include "app/ResourceIds.h"
#include "platform/winapi/Resources.h"
#include "platform/winapi/Windows.h"
#include "plugin/PlugIdentity.h"

winapi::DialogTemplate MainDialogTemplate() {
  winapi::DialogTemplate dialog;
  // No maximise box and no sizing frame: the window keeps the editor's size.
  // Not visible: the window shows itself once the editor is in.
  dialog.style =
      WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | DS_CENTER | DS_MODALFRAME | DS_SETFONT;
  // Dialog units; the window is given the editor's size in pixels as it opens.
  dialog.cx = 728;
  dialog.cy = 609;
  dialog.menu = IDR_MAIN_MENU;
  dialog.caption = ProductName;
  dialog.fontName = "MS Sans Serif";
  dialog.pointSize = 8;
  return dialog;
}

winapi::MenuTemplate MainMenuTemplate() {
  using Item = winapi::MenuItemTemplate;
  return {
      Item("&File", {Item("Preferences...", IDM_PREFERENCES), Item("&Quit", IDM_QUIT)}),
      Item("&Help", {Item("&About", IDM_ABOUT)}),
  };
}

void RegisterProgramResources() {
  winapi::RegisterDialogTemplate(IDD_MAIN, MainDialogTemplate());
  winapi::RegisterMenuTemplate(IDR_MAIN_MENU, MainMenuTemplate());
  RegisterPreferencesDialog();
}
