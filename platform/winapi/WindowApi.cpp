// The window calls of WinUser.h over the model.

#include <strings.h>

#include "platform/winapi/Desktop.h"
#include "platform/winapi/WinBase.h"
#include "platform/winapi/WinUser.h"

using winapi::Desktop;
using winapi::Window;

namespace {

// Sets ERROR_INVALID_WINDOW_HANDLE on a miss, so callers only return their failure value.
Window* Find(HWND handle) {
  Window* pWindow = Desktop::Instance().Find(handle);
  if (!pWindow) SetLastError(ERROR_INVALID_WINDOW_HANDLE);
  return pWindow;
}

bool SameIgnoringCase(const std::string& text, const char* pOther) {
  return strcasecmp(text.c_str(), pOther) == 0;
}

bool ClassMatches(const Window& window, LPCSTR className) {
  // A null class name matches any window; an integer resource compares atoms; otherwise names
  // compare ignoring case.
  if (!className) return true;
  if (IS_INTRESOURCE(className)) {
    return window.Behavior().Atom() == static_cast<ATOM>(reinterpret_cast<ULONG_PTR>(className));
  }
  return strcasecmp(window.Behavior().ClassName(), className) == 0;
}

// When a window goes out of sight or out of reach, the keyboard goes to the
// window that should have it next.
void MoveFocusAwayFrom(Window& window) {
  Desktop& desktop = Desktop::Instance();
  Window* pFocus = desktop.Focus();
  // Acts only when the focus lies in this window or one of its descendants.
  if (!pFocus || !window.Contains(*pFocus)) return;
  // A top-level window leaves no focus behind, while a child hands it to its top-level window.
  if (window.IsTopLevel()) {
    desktop.SetFocus(nullptr);
    return;
  }
  desktop.SetFocus(&window.TopLevel());
}

}  // namespace

HWND GetDesktopWindow() { return Desktop::Instance().DesktopHandle(); }

BOOL DestroyWindow(HWND handle) {
  Window* pWindow = Find(handle);
  if (!pWindow) return FALSE;
  // Returns TRUE whenever the handle is found, whatever Destroy does with it.
  Desktop::Instance().Destroy(*pWindow);
  return TRUE;
}

BOOL IsWindow(HWND handle) {
  const Desktop& desktop = Desktop::Instance();
  // Handles the Desktop maps to foreign native windows count as windows too.
  return desktop.Find(handle) || desktop.ForeignNative(handle) ? TRUE : FALSE;
}

BOOL ShowWindow(HWND handle, int command) {
  Window* pWindow = Find(handle);
  if (!pWindow) return FALSE;
  Desktop& desktop = Desktop::Instance();
  const bool wasVisible = pWindow->IsVisible();
  // Every command other than SW_HIDE shows the window.
  const bool show = command != SW_HIDE;
  if (show) {
    pWindow->SetStyle(pWindow->Style() | WS_VISIBLE);
    desktop.Invalidate(*pWindow);
    // Showing an enabled top-level window also activates it, even when it was already visible.
    if (pWindow->IsTopLevel() && pWindow->IsEnabled()) desktop.Activate(*pWindow);
  } else if (wasVisible) {
    pWindow->SetStyle(pWindow->Style() & ~WS_VISIBLE);
    desktop.Invalidate(*pWindow);
    MoveFocusAwayFrom(*pWindow);
    if (pWindow->IsTopLevel() && desktop.GetPresenter()) desktop.GetPresenter()->Hide(handle);
    // Activation passes on, starting from the owner, only when the hidden window was the active
    // one.
    if (pWindow->IsTopLevel() && desktop.Active() == pWindow) {
      desktop.ActivateSuccessor(pWindow->Owner(), pWindow);
    }
  }
  // Reports the earlier visibility, not success: hiding a visible window returns TRUE.
  return wasVisible ? TRUE : FALSE;
}

BOOL IsWindowVisible(HWND handle) {
  const Window* pWindow = Desktop::Instance().Find(handle);
  return pWindow && pWindow->IsShown() ? TRUE : FALSE;
}

BOOL MoveWindow(HWND handle, int x, int y, int width, int height, BOOL /*repaint*/) {
  Window* pWindow = Find(handle);
  if (!pWindow) return FALSE;
  // For a child, x and y are in the parent's client area: MoveWindow(h,10,20,100,50) stores
  // (10,20,110,70).
  pWindow->SetRect(RECT{x, y, x + width, y + height});
  Desktop::Instance().Invalidate(*pWindow);
  return TRUE;
}

BOOL GetWindowRect(HWND handle, RECT* rect) {
  Desktop& desktop = Desktop::Instance();
  const unsigned long native = desktop.ForeignNative(handle);
  winapi::Presenter* pPresenter = desktop.GetPresenter();
  // Foreign handles are answered by the presenter and need both a presenter and a non-null rect.
  if (native && pPresenter && rect) return pPresenter->ForeignRect(native, rect) ? TRUE : FALSE;
  const Window* pWindow = Find(handle);
  if (!pWindow || !rect) return FALSE;
  *rect = pWindow->ScreenRect();
  return TRUE;
}

BOOL GetClientRect(HWND handle, RECT* rect) {
  const Window* pWindow = Find(handle);
  if (!pWindow || !rect) return FALSE;
  *rect = RECT{0, 0, pWindow->ClientWidth(), pWindow->ClientHeight()};
  return TRUE;
}

int GetSystemMetrics(int index) {
  const RECT screen = Desktop::Instance().Screen();
  switch (index) {
    case SM_CXSCREEN:
      return screen.right - screen.left;
    case SM_CYSCREEN:
      return screen.bottom - screen.top;
    default:
      // Any other metric reads as 0.
      return 0;
  }
}

HWND GetParent(HWND handle) {
  const Window* pWindow = Find(handle);
  if (!pWindow) return nullptr;
  if (pWindow->Parent()) return pWindow->Parent()->Handle();
  // A pop-up reports its owner as its parent; other top-level windows report none.
  if ((pWindow->Style() & WS_POPUP) && pWindow->Owner()) return pWindow->Owner()->Handle();
  return nullptr;
}

DWORD GetClassLongA(HWND handle, int index) {
  const Window* pWindow = Find(handle);
  if (!pWindow) return 0;
  // GCW_ATOM is the only index answered.
  if (index != GCW_ATOM) {
    SetLastError(ERROR_INVALID_INDEX);
    return 0;
  }
  return pWindow->Behavior().Atom();
}

LONG GetWindowLongA(HWND handle, int index) {
  const Window* pWindow = Find(handle);
  if (!pWindow) return 0;
  switch (index) {
    case GWL_STYLE:
      return static_cast<LONG>(pWindow->Style());
    case GWL_EXSTYLE:
      return static_cast<LONG>(pWindow->ExStyle());
    case GWL_ID:
      // Id is a WORD, so the value is never negative.
      return pWindow->Id();
    default:
      SetLastError(ERROR_INVALID_INDEX);
      return 0;
  }
}

HWND FindWindowA(LPCSTR className, LPCSTR windowName) {
  Desktop& desktop = Desktop::Instance();
  // Searches top-level windows only, returning the first match in the Desktop's order.
  for (const Window* pWindow : desktop.TopLevels()) {
    if (!ClassMatches(*pWindow, className)) continue;
    if (windowName && !SameIgnoringCase(pWindow->Text(), windowName)) continue;
    return pWindow->Handle();
  }
  winapi::Presenter* pPresenter = desktop.GetPresenter();
  // Foreign windows are searched by title alone, and only after no model window matched.
  if (pPresenter && windowName && !className) {
    if (const unsigned long native = pPresenter->FindForeignWindow(windowName)) {
      return desktop.ForeignHandle(native);
    }
  }
  return nullptr;
}

BOOL SetForegroundWindow(HWND handle) {
  Desktop& desktop = Desktop::Instance();
  if (Window* pWindow = desktop.Find(handle)) {
    desktop.Activate(*pWindow);
    return TRUE;
  }
  const unsigned long native = desktop.ForeignNative(handle);
  winapi::Presenter* pPresenter = desktop.GetPresenter();
  return native && pPresenter && pPresenter->ActivateForeignWindow(native) ? TRUE : FALSE;
}

BOOL EnableWindow(HWND handle, BOOL enable) {
  Window* pWindow = Find(handle);
  if (!pWindow) return FALSE;
  const bool wasDisabled = !pWindow->IsEnabled();
  // When nothing changes, returns the previous state and sends no WM_ENABLE; enabling an enabled
  // window returns FALSE.
  if (wasDisabled == !enable) return wasDisabled ? TRUE : FALSE;
  Desktop& desktop = Desktop::Instance();
  pWindow->SetStyle(enable ? pWindow->Style() & ~WS_DISABLED : pWindow->Style() | WS_DISABLED);
  desktop.Invalidate(*pWindow);
  // Only a disabled child pushes the focus out.
  if (!enable && !pWindow->IsTopLevel()) MoveFocusAwayFrom(*pWindow);
  // Sent after the style changes, so the handler sees the new state.
  desktop.Send(*pWindow, WM_ENABLE, enable ? TRUE : FALSE, 0);
  return wasDisabled ? TRUE : FALSE;
}

BOOL IsWindowEnabled(HWND handle) {
  const Window* pWindow = Find(handle);
  return pWindow && pWindow->IsEnabled() ? TRUE : FALSE;
}

HWND SetFocus(HWND handle) {
  Desktop& desktop = Desktop::Instance();
  const Window* pOld = desktop.Focus();
  const HWND previous = pOld ? pOld->Handle() : nullptr;
  Window* pWindow = handle ? Find(handle) : nullptr;
  // A null handle clears the focus; an unknown handle fails and leaves the focus as it was.
  if (handle && !pWindow) return nullptr;
  desktop.SetFocus(pWindow);
  return previous;
}

HWND GetFocus() {
  const Window* pFocus = Desktop::Instance().Focus();
  return pFocus ? pFocus->Handle() : nullptr;
}

int GetWindowTextA(HWND handle, LPSTR text, int maxCount) {
  Window* pWindow = Find(handle);
  if (!pWindow || !text || maxCount <= 0) return 0;
  // The window's WM_GETTEXT handler fills text; its return value is passed back as the length.
  return static_cast<int>(Desktop::Instance().Send(
      *pWindow, WM_GETTEXT, static_cast<WPARAM>(maxCount), reinterpret_cast<LPARAM>(text)));
}

BOOL SetWindowTextA(HWND handle, LPCSTR text) {
  Window* pWindow = Find(handle);
  if (!pWindow) return FALSE;
  // The WM_SETTEXT handler's result becomes the return value.
  return static_cast<BOOL>(
      Desktop::Instance().Send(*pWindow, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text)));
}
