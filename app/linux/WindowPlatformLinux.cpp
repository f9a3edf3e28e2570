#include "app/PreferencesDialog.h"
#include "app/ResourceIds.h"
#include "app/WindowPlatform.h"
#include "platform/winapi/Windows.h"

namespace {

// The editor's size in pixels.
constexpr int kEditorWidth = 728;
constexpr int kEditorHeight = 609;

// Gives window a client area of the editor's size, 728 x 609, whatever its
// caption and menu bar take, with its top-left corner 364 pixels left of and
// 304 above the screen's middle.
void SizeAndCenterMainWindow(HWND window) {
  const int screenWidth = GetSystemMetrics(SM_CXSCREEN);
  const int screenHeight = GetSystemMetrics(SM_CYSCREEN);
  RECT outer{};
  RECT client{};
  GetWindowRect(window, &outer);
  GetClientRect(window, &client);
  const int frameWidth = (outer.right - outer.left) - (client.right - client.left);
  const int frameHeight = (outer.bottom - outer.top) - (client.bottom - client.top);
  MoveWindow(window, screenWidth / 2 - kEditorWidth / 2, screenHeight / 2 - kEditorHeight / 2,
             kEditorWidth + frameWidth, kEditorHeight + frameHeight, FALSE);
}

}  // namespace

void PlaceMainWindow(HWND window) { SizeAndCenterMainWindow(window); }

// The message loop ends on WM_QUIT.
void EndProgramWithMainWindow(HWND /*window*/) { PostQuitMessage(0); }

int ShowMessageBox(HWND owner, const char* text, const char* caption, UINT type) {
  return MessageBoxA(owner, text, caption, type);
}

INT_PTR RunPreferencesDialog(HWND owner) {
  return DialogBoxParamA(GetModuleHandleA(nullptr), MAKEINTRESOURCE(IDD_PREFERENCES), owner,
                         PreferencesDialogProc, 0);
}
