/*
 * Keeps a TextField as the edit control's model and makes the window follow it. Every message that
 * may alter the field (WM_SETTEXT, keys, characters, EM_SETSEL) ends in Changed, which copies the
 * field's text into the window text, repaints, and sends EN_CHANGE only when the text really
 * differs. Clicks take the focus, focus changes repaint the field, and painting hands the field,
 * scroll offset and colours to WidgetPainter.
 */
#include "platform/winapi/EditBehavior.h"

#include "platform/winapi/DefaultWindowProc.h"
#include "platform/winapi/Desktop.h"
#include "platform/winapi/WidgetPainter.h"
#include "platform/winapi/WinUser.h"

namespace winapi {

unsigned EditBehavior::Code(const Window& /*window*/) const { return kWantsArrows | kWantsChars; }

void EditBehavior::SetColors(gfx::Color background, gfx::Color text) {
  mBackground = background;
  mText = text;
}

void EditBehavior::Changed(Window& window) {
  // Compared before SetText, since afterwards the window text always equals the field; a caret
  // move or selection change repaints without EN_CHANGE.
  const bool textChanged = window.Text() != mField.Text();
  window.SetText(mField.Text());
  Desktop::Instance().Invalidate(window);
  if (textChanged) NotifyParent(window, EN_CHANGE);
}

LRESULT EditBehavior::Handle(Window& window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_SETTEXT: {
      const char* pText = reinterpret_cast<const char*>(lParam);
      // A null text is taken as empty.
      mField.SetText(pText ? pText : "");
      Changed(window);
      return TRUE;
    }
    case WM_KEYDOWN:
      if (mField.OnKey(wParam)) Changed(window);
      return 0;
    case WM_CHAR:
      if (mField.OnChar(static_cast<char32_t>(wParam))) Changed(window);
      return 0;
    case EM_SETSEL:
      mField.SelectAll(wParam == 0 && static_cast<LONG>(lParam) == -1);
      Changed(window);
      return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
      Desktop::Instance().SetFocus(&window);
      return 0;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
      Desktop::Instance().Invalidate(window);
      return 0;
    default:
      return DefaultWindowProc(window, message, wParam, lParam);
  }
}

void EditBehavior::Paint(const Window& window, WidgetPainter& painter,
                         const gfx::Rect& area) const {
  ControlState state;
  state.enabled = window.IsEnabled();
  state.focused = Desktop::Instance().Focus() == &window;
  painter.Field(area, mField, &mScroll, window.Font(), mBackground, mText, state);
}

}  // namespace winapi
