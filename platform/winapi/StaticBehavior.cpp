#include "platform/winapi/StaticBehavior.h"

#include "platform/winapi/DefaultWindowProc.h"
#include "platform/winapi/WidgetPainter.h"
#include "platform/winapi/Window.h"

namespace winapi {

LRESULT StaticBehavior::Handle(Window& window, UINT message, WPARAM wParam, LPARAM lParam) {
  return DefaultWindowProc(window, message, wParam, lParam);
}

void StaticBehavior::Paint(const Window& window, WidgetPainter& painter,
                           const gfx::Rect& area) const {
  painter.Label(area, window.Text(), window.Font(), window.IsEnabled());
}

}  // namespace winapi
