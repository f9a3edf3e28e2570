/*
 * Runs the buttons of a dialog by the type bits of their style. A left press takes the focus and
 * the mouse capture, Track keeps mPressed true while the pointer is over the button, and a release
 * over it is a click. Space and BM_CLICK click at once. Click toggles an automatic check box and
 * sends BN_CLICKED to the parent, and Paint draws from mPressed, mChecked and the desktop's focus.
 */
#include "platform/winapi/ButtonBehavior.h"

#include "platform/winapi/DefaultWindowProc.h"
#include "platform/winapi/Desktop.h"
#include "platform/winapi/WidgetPainter.h"
#include "platform/winapi/WinUser.h"

namespace winapi {

namespace {

DWORD TypeOf(const Window& window) { return window.Style() & BS_TYPEMASK; }

bool Inside(const Window& window, LPARAM point) {
  // Signed, so a captured pointer left of or above the button comes out negative and counts as
  // outside.
  const int x = static_cast<short>(LOWORD(point));
  const int y = static_cast<short>(HIWORD(point));
  return x >= 0 && y >= 0 && x < window.Width() && y < window.Height();
}

}  // namespace

bool ButtonBehavior::IsPushButton(const Window& window) {
  // The behavior check keeps a window of another class with the same style bits from counting, as
  // when LooksDefault tests whatever has the focus.
  return window.BehaviorAs<ButtonBehavior>() &&
         (TypeOf(window) == BS_PUSHBUTTON || TypeOf(window) == BS_DEFPUSHBUTTON);
}

bool ButtonBehavior::IsCheckBox(const Window& window) {
  return window.BehaviorAs<ButtonBehavior>() &&
         (TypeOf(window) == BS_CHECKBOX || TypeOf(window) == BS_AUTOCHECKBOX);
}

bool ButtonBehavior::TransparentToMouse(const Window& window) const {
  return TypeOf(window) == BS_GROUPBOX;
}

unsigned ButtonBehavior::Code(const Window& window) const {
  return IsPushButton(window) ? kPushButton : kNoKeys;
}

LRESULT ButtonBehavior::Handle(Window& window, UINT message, WPARAM wParam, LPARAM lParam) {
  Desktop& desktop = Desktop::Instance();
  // A group box handles no input of its own, so every message goes to the default procedure.
  if (TypeOf(window) == BS_GROUPBOX) return DefaultWindowProc(window, message, wParam, lParam);
  switch (message) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
      desktop.SetFocus(&window);
      mTracking = true;
      desktop.SetCapture(&window);
      Track(window, lParam);
      return 0;
    case WM_MOUSEMOVE:
      if (mTracking) Track(window, lParam);
      return 0;
    case WM_LBUTTONUP: {
      if (!mTracking) return 0;
      // Read before the state is cleared, and Click comes last, so whatever the parent does on
      // BN_CLICKED finds the button already released and invalidated.
      const bool click = Inside(window, lParam);
      mTracking = false;
      mPressed = false;
      desktop.ReleaseCapture(window);
      desktop.Invalidate(window);
      if (click) Click(window);
      return 0;
    }
    case WM_KILLFOCUS:
      // Losing the focus in mid-press drops the press without a click. When the focus moves
      // through Desktop::SetFocus, this window was invalidated before the message came.
      if (mTracking) {
        mTracking = false;
        mPressed = false;
        desktop.ReleaseCapture(window);
      }
      return 0;
    case WM_KEYDOWN:
      if (wParam == VK_SPACE) Click(window);
      return 0;
    case BM_CLICK:
      Click(window);
      return 0;
    case BM_GETCHECK:
      // Push buttons and group boxes always report unchecked, while BM_SETCHECK stores a value for
      // any type; anything but BST_CHECKED clears it.
      return IsCheckBox(window) && mChecked ? BST_CHECKED : BST_UNCHECKED;
    case BM_SETCHECK:
      mChecked = wParam == BST_CHECKED;
      desktop.Invalidate(window);
      return 0;
    default:
      return DefaultWindowProc(window, message, wParam, lParam);
  }
}

void ButtonBehavior::Track(Window& window, LPARAM point) {
  const bool pressed = Inside(window, point);
  if (pressed == mPressed) return;
  mPressed = pressed;
  Desktop::Instance().Invalidate(window);
}

void ButtonBehavior::Click(Window& window) {
  // A plain BS_CHECKBOX does not toggle here; its check is left for the parent to set.
  if (TypeOf(window) == BS_AUTOCHECKBOX) {
    mChecked = !mChecked;
    Desktop::Instance().Invalidate(window);
  }
  NotifyParent(window, BN_CLICKED);
}

bool ButtonBehavior::LooksDefault(const Window& window) {
  const Window* pFocus = Desktop::Instance().Focus();
  if (pFocus == &window) return true;
  if (TypeOf(window) != BS_DEFPUSHBUTTON) return false;
  // Example: with a check box focused, or a push button of another parent, the dialog's
  // BS_DEFPUSHBUTTON still looks default. With a sibling push button focused, it does not.
  return !(pFocus && pFocus->Parent() == window.Parent() && IsPushButton(*pFocus));
}

void ButtonBehavior::Paint(const Window& window, WidgetPainter& painter,
                           const gfx::Rect& area) const {
  ControlState state;
  state.enabled = window.IsEnabled();
  state.focused = Desktop::Instance().Focus() == &window;
  state.pressed = mPressed;
  switch (TypeOf(window)) {
    case BS_GROUPBOX:
      painter.GroupBox(area, window.Text(), window.Font(), state.enabled);
      break;
    case BS_CHECKBOX:
    case BS_AUTOCHECKBOX:
      painter.CheckBox(area, window.Text(), window.Font(), mChecked, state);
      break;
    // Push buttons, and any type not named above.
    default:
      state.isDefault = LooksDefault(window);
      painter.PushButton(area, window.Text(), window.Font(), state);
      break;
  }
}

}  // namespace winapi
