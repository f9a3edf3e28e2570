#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/graphics/Font.h"
#include "platform/winapi/Presenter.h"
#include "platform/winapi/Window.h"

namespace winapi {

// How a window is made.
struct WindowSpec {
  DWORD style = 0;
  DWORD exStyle = 0;
  int id = 0;
  std::string text;
  // In the parent's client area for a child, on the screen otherwise.
  RECT rect{0, 0, 0, 0};
  Window* parent = nullptr;
  Window* owner = nullptr;
  // Another library's or program's window as the owner.
  unsigned long nativeOwner = 0;
  gfx::Font font;
  HMENU menu = nullptr;
};

// The windows of the program and what belongs to all of them: the handle
// table, the order of the top-level windows, the focus, the mouse capture,
// the active window, the screen and the presenter that shows them. All of it
// belongs to the GUI thread.
class Desktop {
 public:
  static Desktop& Instance();

  HWND DesktopHandle() const;
  Window& Create(std::unique_ptr<WindowBehavior> behavior, const WindowSpec& spec);
  // Null for a handle that names no live window of ours.
  Window* Find(HWND handle) const;
  // DestroyWindow: owned windows first, then WM_DESTROY to the window and to
  // its children, parent before child.
  void Destroy(Window& window);

  // Calls the window's procedure: the one way in which a message reaches a
  // window. Nothing happens to a destroyed window.
  LRESULT Send(Window& window, UINT message, WPARAM wParam, LPARAM lParam);
  // Frees destroyed windows once no window procedure is running.
  void CollectGarbage();

  // Top-level windows, the frontmost first.
  const std::vector<Window*>& TopLevels() const { return mTopLevels; }
  Window* Active() const { return mActive; }
  // Brings the window to the front and gives it the keyboard.
  void Activate(Window& window);
  // After the active window went out of sight: its owner when that takes
  // input, else the frontmost other window that does.
  void ActivateSuccessor(Window* pOwner, const Window* pLeaving);
  Window* Focus() const { return mFocus; }
  // Sends WM_KILLFOCUS and WM_SETFOCUS; the window's top-level window keeps
  // it as the focus to give back when it is activated again.
  void SetFocus(Window* window);
  Window* Capture() const { return mCapture; }
  void SetCapture(Window* window) { mCapture = window; }
  void ReleaseCapture(const Window& window);
  // Marks the window's top-level window for repainting.
  void Invalidate(const Window& window);

  // The thread a window belongs to; 0 for none. Safe from any thread.
  DWORD ThreadOf(HWND handle) const;

  // Top-level windows of other programs, met through FindWindowA.
  HWND ForeignHandle(unsigned long native);
  unsigned long ForeignNative(HWND handle) const;

  RECT Screen() const;
  // The screen's size when no display is attached.
  void SetDefaultScreen(int width, int height);
  Presenter* GetPresenter() const { return mPresenter; }
  void SetPresenter(Presenter* presenter) { mPresenter = presenter; }

 private:
  Desktop() = default;
  HWND NextHandle();
  void DestroyOwned(const Window& owner);
  void SendDestroy(Window& window);
  void Forget(Window& window);

  std::map<HWND, std::unique_ptr<Window>> mWindows;
  // Read by posting threads, so kept apart under a lock of its own.
  mutable std::mutex mThreadsMutex;
  std::map<HWND, DWORD> mThreads;
  std::vector<std::unique_ptr<Window>> mGraveyard;
  std::vector<Window*> mTopLevels;
  std::map<HWND, unsigned long> mForeign;
  Window* mActive = nullptr;
  Window* mFocus = nullptr;
  Window* mCapture = nullptr;
  Presenter* mPresenter = nullptr;
  int mDepth = 0;
  ULONG_PTR mNextHandle = 0x10000;
  int mScreenWidth = 1280;
  int mScreenHeight = 1024;
};

}  // namespace winapi
