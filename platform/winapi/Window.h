#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/graphics/Font.h"
#include "platform/winapi/WinTypes.h"
#include "platform/winapi/WindowBehavior.h"

namespace winapi {

// One window of the model: what Windows keeps for a window (style,
// identifier, text, place, parent or owner, children, menu) and the
// behaviour of its class. A child's rectangle lies in its parent's client
// area; a top-level window's on the screen. A top-level window with a menu
// has the menu bar across its top, above its client area.
//
// Windows are made and destroyed by the Desktop; a destroyed window's object
// lives on until no window procedure can be running on it.
class Window {
 public:
  Window(HWND handle, DWORD thread, std::unique_ptr<WindowBehavior> behavior);
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  HWND Handle() const { return mHandle; }
  DWORD Thread() const { return mThread; }
  WindowBehavior& Behavior() const { return *mBehavior; }
  template <typename T>
  T* BehaviorAs() const {
    return dynamic_cast<T*>(mBehavior.get());
  }

  DWORD Style() const { return mStyle; }
  void SetStyle(DWORD style) { mStyle = style; }
  DWORD ExStyle() const { return mExStyle; }
  void SetExStyle(DWORD exStyle) { mExStyle = exStyle; }
  WORD Id() const { return mId; }
  void SetId(int id) { mId = static_cast<WORD>(id); }
  const std::string& Text() const { return mText; }
  void SetText(const std::string& text) { mText = text; }
  const gfx::Font& Font() const { return mFont; }
  void SetFont(const gfx::Font& font) { mFont = font; }

  // Its own WS_VISIBLE and WS_DISABLED; on screen and taking input only
  // when every window above it is too.
  bool IsVisible() const;
  bool IsShown() const;
  bool IsEnabled() const;
  bool TakesInput() const;

  // ---- Family

  Window* Parent() const { return mParent; }
  Window* Owner() const { return mOwner; }
  void SetParent(Window* parent) { mParent = parent; }
  void SetOwner(Window* owner) { mOwner = owner; }
  // The window of another library or program that owns this top-level
  // window (an editor's host window, say); 0 for none.
  unsigned long NativeOwner() const { return mNativeOwner; }
  void SetNativeOwner(unsigned long owner) { mNativeOwner = owner; }
  // In creation order, which is the tab order: the first is on top.
  const std::vector<Window*>& Children() const { return mChildren; }
  void AddChild(Window& child) { mChildren.push_back(&child); }
  void RemoveChild(const Window& child);
  bool IsTopLevel() const { return mParent == nullptr; }
  Window& TopLevel();
  const Window& TopLevel() const;
  // True when other is this window or lies inside it.
  bool Contains(const Window& other) const;

  // ---- Place

  const RECT& Rect() const { return mRect; }
  void SetRect(const RECT& rect) { mRect = rect; }
  int Width() const { return mRect.right - mRect.left; }
  int Height() const { return mRect.bottom - mRect.top; }
  int MenuBarHeight() const;
  // The window and its client area on the screen.
  RECT ScreenRect() const;
  RECT ClientScreenRect() const;
  int ClientWidth() const { return Width(); }
  int ClientHeight() const { return Height() - MenuBarHeight(); }
  // Where this window lies on its top-level window's surface.
  gfx::Rect RectInTopLevel() const;

  // ---- Menu bar (top-level windows)

  HMENU Menu() const { return mMenu; }
  void SetMenu(HMENU menu) { mMenu = menu; }
  // A window whose menu bar is shown elsewhere, by the application, keeps
  // the whole of its area for its client; the menu is still its own.
  bool MenuBarElsewhere() const { return mMenuBarElsewhere; }
  void SetMenuBarElsewhere(bool elsewhere) { mMenuBarElsewhere = elsewhere; }
  // The control that had the focus when the window was last active.
  HWND RememberedFocus() const { return mRememberedFocus; }
  void RememberFocus(HWND focus) { mRememberedFocus = focus; }

  // ---- Life

  bool IsDestroyed() const { return mDestroyed; }
  void MarkDestroyed() { mDestroyed = true; }
  // From the start of DestroyWindow on, so that it runs once.
  bool IsBeingDestroyed() const { return mBeingDestroyed; }
  void SetBeingDestroyed() { mBeingDestroyed = true; }
  // A top-level window whose picture no longer matches the model.
  bool NeedsPaint() const { return mNeedsPaint; }
  void SetNeedsPaint(bool needs) { mNeedsPaint = needs; }

 private:
  HWND mHandle;
  DWORD mThread;
  std::unique_ptr<WindowBehavior> mBehavior;
  DWORD mStyle = 0;
  DWORD mExStyle = 0;
  WORD mId = 0;
  std::string mText;
  gfx::Font mFont;
  RECT mRect{0, 0, 0, 0};
  Window* mParent = nullptr;
  Window* mOwner = nullptr;
  unsigned long mNativeOwner = 0;
  std::vector<Window*> mChildren;
  HMENU mMenu = nullptr;
  bool mMenuBarElsewhere = false;
  HWND mRememberedFocus = nullptr;
  bool mDestroyed = false;
  bool mBeingDestroyed = false;
  bool mNeedsPaint = true;
};

}  // namespace winapi
