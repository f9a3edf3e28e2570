#include <cstdint>

#include "app/EditorWindow.h"
#include "platform/framework/editor/IGraphics.h"
#include "platform/winapi/NativeHost.h"
#include "platform/winapi/Windows.h"

// The editor draws into an X window of its own, on a display connection of
// its own; the message loop serves that connection and calls the editor's
// timer at its frame rate.

namespace {

IGraphics* gEditor = nullptr;
int gWatch = 0;
UINT_PTR gTimer = 0;

void CALLBACK OnEditorTimer(HWND /*window*/, UINT /*message*/, UINT_PTR /*id*/, DWORD /*time*/) {
  if (gEditor) gEditor->OnWindowTimer();
}

}  // namespace

bool OpenEditorWindow(IGraphics& editor, HWND window) {
  // Without a display there is no client area to hold it; a top-level
  // editor window of its own would be no main window's.
  const unsigned long parent = winapi::ClientAreaNativeWindow(window);
  if (!parent) return false;
  if (!editor.OpenWindow(reinterpret_cast<void*>(static_cast<std::uintptr_t>(parent)))) {
    return false;
  }
  gEditor = &editor;
  gWatch = winapi::WatchReadable(editor.GetWindowFd(), [&editor] { editor.OnWindowEvents(); });
  gTimer = SetTimer(nullptr, 0, 1000 / editor.FPS(), OnEditorTimer);
  return true;
}

void CloseEditorWindow(IGraphics& editor) {
  if (gEditor != &editor) return;
  KillTimer(nullptr, gTimer);
  winapi::StopWatching(gWatch);
  editor.CloseWindow();
  gEditor = nullptr;
}
