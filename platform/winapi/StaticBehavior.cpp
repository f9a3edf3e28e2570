/*
 * Draws a label's text and leaves every message to the default window procedure.
 */
#include "platform/winapi/StaticBehavior.h"

#include "platform/winapi/DefaultWindowProc.h"
#include "platform/winapi/WidgetPainter.h"
#include "platform/winapi/WinUser.h"
#include "platform/winapi/Window.h"

namespace winapi {

LRESULT StaticBehavior::Handle(Window& window, UINT message, WPARAM wParam, LPARAM lParam) {
  return DefaultWindowProc(window, message, wParam, lParam);
}

void StaticBehavior::Paint(const Window& window, WidgetPainter& painter,
                           const gfx::Rect& area) const {
  // Under SS_PATHELLIPSIS the start of the text is cut to fit the area's width. Passing the
  // negation of SS_NOPREFIX makes '&' mark a mnemonic by default.
  const bool path = window.Style() & SS_PATHELLIPSIS;
  const std::string text =
      path ? WidgetPainter::FitTail(window.Text(), area.Width(), window.Font()) : window.Text();
  painter.Label(area, text, window.Font(), window.IsEnabled(), !(window.Style() & SS_NOPREFIX));
}

}  // namespace winapi
