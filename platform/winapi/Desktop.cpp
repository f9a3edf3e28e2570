/*
 * Keeps every window of the program in a map keyed by handle. It also holds the top-level windows
 * in an order whose front is the newest or most recently activated, along with the focus, capture
 * and active window. Send calls a window's behavior at once and counts the nesting. Destroy sends
 * WM_DESTROY down the tree, and Forget unlinks each window and moves it to a graveyard that
 * CollectGarbage empties only when no Send is running, so a window object outlives every procedure
 * still using it. Only the handle-to-thread map sits behind a mutex.
 */
#include "platform/winapi/Desktop.h"

#include <algorithm>

#include "platform/winapi/MenuTable.h"
#include "platform/winapi/MessageQueue.h"
#include "platform/winapi/WinBase.h"
#include "platform/winapi/WinUser.h"

namespace winapi {

namespace {

// The desktop window's handle: a value no window of ours gets.
const HWND kDesktopHandle = reinterpret_cast<HWND>(static_cast<ULONG_PTR>(0x10));

}  // namespace

Desktop& Desktop::Instance() {
  static Desktop desktop;
  return desktop;
}

HWND Desktop::DesktopHandle() const { return kDesktopHandle; }

HWND Desktop::NextHandle() {
  // Handles are never reused, so a stale one finds nothing.
  const HWND handle = reinterpret_cast<HWND>(mNextHandle);
  mNextHandle += 4;
  return handle;
}

Window& Desktop::Create(std::unique_ptr<WindowBehavior> behavior, const WindowSpec& spec) {
  const HWND handle = NextHandle();
  auto owned = std::make_unique<Window>(handle, GetCurrentThreadId(), std::move(behavior));
  Window& window = *owned;
  // The window is stored before any attribute is set, so Find already works for it.
  mWindows[handle] = std::move(owned);
  {
    std::lock_guard<std::mutex> lock(mThreadsMutex);
    mThreads[handle] = window.Thread();
  }
  window.SetStyle(spec.style);
  window.SetExStyle(spec.exStyle);
  window.SetId(spec.id);
  window.SetText(spec.text);
  window.SetRect(spec.rect);
  window.SetFont(spec.font);
  window.SetMenu(spec.menu);
  if (spec.parent) {
    window.SetParent(spec.parent);
    spec.parent->AddChild(window);
  } else {
    window.SetOwner(spec.owner);
    window.SetNativeOwner(spec.nativeOwner);
    // A new top-level window goes to the front.
    mTopLevels.insert(mTopLevels.begin(), &window);
  }
  Invalidate(window);
  return window;
}

// Null for a destroyed window, and for a foreign handle, which lives only in mForeign.
Window* Desktop::Find(HWND handle) const {
  const auto found = mWindows.find(handle);
  return found == mWindows.end() ? nullptr : found->second.get();
}

DWORD Desktop::ThreadOf(HWND handle) const {
  std::lock_guard<std::mutex> lock(mThreadsMutex);
  const auto found = mThreads.find(handle);
  // 0 for an unknown or destroyed handle.
  return found == mThreads.end() ? 0 : found->second;
}

// ---- Messages

LRESULT Desktop::Send(Window& window, UINT message, WPARAM wParam, LPARAM lParam) {
  // A destroyed window gets nothing and answers 0.
  if (window.IsDestroyed()) return 0;
  ++mDepth;
  const LRESULT result = window.Behavior().Handle(window, message, wParam, lParam);
  --mDepth;
  return result;
}

void Desktop::CollectGarbage() {
  if (mDepth == 0) mGraveyard.clear();
}

// ---- Destruction

void Desktop::Destroy(Window& window) {
  // Marked at once, so a Destroy reached again from WM_DESTROY handlers or from DestroyOwned
  // returns.
  if (window.IsDestroyed() || window.IsBeingDestroyed()) return;
  window.SetBeingDestroyed();
  if (window.IsTopLevel()) DestroyOwned(window);
  window.SetStyle(window.Style() & ~WS_VISIBLE);
  Invalidate(window);
  if (window.IsTopLevel() && mPresenter) mPresenter->Hide(window.Handle());
  SendDestroy(window);
  // Read before Forget clears the links they come from.
  Window* pOwner = window.Owner();
  const bool wasActive = mActive == &window;
  Forget(window);
  if (wasActive) ActivateSuccessor(pOwner, nullptr);
}

void Desktop::DestroyOwned(const Window& owner) {
  for (;;) {
    // The search starts over after each Destroy, since Destroy changes mTopLevels. Windows already
    // being destroyed are skipped, so the loop ends.
    const auto found = std::find_if(mTopLevels.begin(), mTopLevels.end(), [&](Window* pWindow) {
      return pWindow->Owner() == &owner && !pWindow->IsBeingDestroyed();
    });
    if (found == mTopLevels.end()) return;
    Destroy(**found);
  }
}

void Desktop::SendDestroy(Window& window) {
  // The parent hears WM_DESTROY before its children, depth first.
  Send(window, WM_DESTROY, 0, 0);
  // A copy: a procedure may destroy children on the way.
  const std::vector<Window*> children = window.Children();
  for (Window* pChild : children) {
    if (!pChild->IsBeingDestroyed()) {
      pChild->SetBeingDestroyed();
      SendDestroy(*pChild);
    }
  }
}

void Desktop::Forget(Window& window) {
  const std::vector<Window*> children = window.Children();
  // Children go first, so every descendant leaves the map and the focus, capture and active links.
  for (Window* pChild : children) Forget(*pChild);
  if (mFocus == &window) mFocus = nullptr;
  if (mCapture == &window) mCapture = nullptr;
  if (mActive == &window) mActive = nullptr;
  if (window.Parent()) {
    window.Parent()->RemoveChild(window);
  } else {
    mTopLevels.erase(std::remove(mTopLevels.begin(), mTopLevels.end(), &window), mTopLevels.end());
    if (window.Menu()) MenuTable::Instance().Destroy(window.Menu());
  }
  for (Window* pTopLevel : mTopLevels) {
    // Top-level windows owned by this one are left with no owner.
    if (pTopLevel->Owner() == &window) pTopLevel->SetOwner(nullptr);
  }
  window.MarkDestroyed();
  MessageQueue::ForCurrentThread().KillTimers(window.Handle());
  {
    std::lock_guard<std::mutex> lock(mThreadsMutex);
    mThreads.erase(window.Handle());
  }
  const auto found = mWindows.find(window.Handle());
  // A window missing from the map has nothing to move to the graveyard.
  if (found == mWindows.end()) return;
  mGraveyard.push_back(std::move(found->second));
  mWindows.erase(found);
}

// ---- Activation and focus

void Desktop::Activate(Window& window) {
  Window& topLevel = window.TopLevel();
  const auto found = std::find(mTopLevels.begin(), mTopLevels.end(), &topLevel);
  // Moved to the front of the order.
  if (found != mTopLevels.end() && found != mTopLevels.begin()) {
    mTopLevels.erase(found);
    mTopLevels.insert(mTopLevels.begin(), &topLevel);
  }
  mActive = &topLevel;
  Window* pRemembered = Find(topLevel.RememberedFocus());
  // Focus goes back to the remembered window if it still lies inside this top-level window;
  // otherwise it goes to the top-level window itself.
  SetFocus(pRemembered && topLevel.Contains(*pRemembered) ? pRemembered : &topLevel);
  if (mPresenter) mPresenter->Raise(topLevel);
}

void Desktop::ActivateSuccessor(Window* pOwner, const Window* pLeaving) {
  // The owner comes first. Otherwise the frontmost top-level window that takes input and is no
  // popup is activated, and if there is none, nothing is active.
  if (pOwner && !pOwner->IsDestroyed() && pOwner->TakesInput()) {
    Activate(*pOwner);
    return;
  }
  mActive = nullptr;
  for (Window* pCandidate : mTopLevels) {
    if (pCandidate != pLeaving && pCandidate->TakesInput() && !pCandidate->Behavior().IsPopup()) {
      Activate(*pCandidate);
      return;
    }
  }
}

void Desktop::SetFocus(Window* window) {
  Window* pOld = mFocus;
  if (pOld == window) return;
  // Set before WM_KILLFOCUS, so the old window can read the new focus.
  mFocus = window;
  if (pOld) {
    Invalidate(*pOld);
    Send(*pOld, WM_KILLFOCUS, reinterpret_cast<WPARAM>(window ? window->Handle() : nullptr), 0);
  }
  // If the old window's WM_KILLFOCUS handler moved the focus elsewhere, that move stands and this
  // window hears nothing.
  if (!window || mFocus != window) return;
  window->TopLevel().RememberFocus(window->Handle());
  Invalidate(*window);
  Send(*window, WM_SETFOCUS, reinterpret_cast<WPARAM>(pOld ? pOld->Handle() : nullptr), 0);
}

void Desktop::ReleaseCapture(const Window& window) {
  if (mCapture == &window) mCapture = nullptr;
}

void Desktop::Invalidate(const Window& window) {
  // The whole top-level window is marked for repaint, whichever child changed.
  const_cast<Window&>(window.TopLevel()).SetNeedsPaint(true);
}

// ---- Other programs' windows

HWND Desktop::ForeignHandle(unsigned long native) {
  // A linear search, so each native window keeps one handle; new ones come from the same counter
  // as our own windows.
  for (const auto& [handle, id] : mForeign) {
    if (id == native) return handle;
  }
  const HWND handle = NextHandle();
  mForeign[handle] = native;
  return handle;
}

unsigned long Desktop::ForeignNative(HWND handle) const {
  const auto found = mForeign.find(handle);
  return found == mForeign.end() ? 0 : found->second;
}

// ---- Screen

RECT Desktop::Screen() const {
  // A presenter's screen takes precedence over the default size.
  if (mPresenter) return mPresenter->Screen();
  return RECT{0, 0, mScreenWidth, mScreenHeight};
}

void Desktop::SetDefaultScreen(int width, int height) {
  mScreenWidth = width;
  mScreenHeight = height;
}

}  // namespace winapi
