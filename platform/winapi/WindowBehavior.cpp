#include "platform/winapi/WindowBehavior.h"

namespace winapi {

void WindowBehavior::Paint(const Window& /*window*/, WidgetPainter& /*painter*/,
                           const gfx::Rect& /*area*/) const {}

unsigned WindowBehavior::Code(const Window& /*window*/) const { return kNoKeys; }

}  // namespace winapi
