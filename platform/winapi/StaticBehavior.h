#pragma once

#include "platform/winapi/WindowBehavior.h"

namespace winapi {

// A label: its text, left-aligned, hanging from its top, with its mnemonic
// underlined unless SS_NOPREFIX, its start cut for a long path under
// SS_PATHELLIPSIS. Clicks fall through.
class StaticBehavior : public WindowBehavior {
 public:
  static constexpr ATOM kAtom = 0xC002;

  ATOM Atom() const override { return kAtom; }
  const char* ClassName() const override { return "Static"; }
  LRESULT Handle(Window& window, UINT message, WPARAM wParam, LPARAM lParam) override;
  void Paint(const Window& window, WidgetPainter& painter, const gfx::Rect& area) const override;
  bool TransparentToMouse(const Window& /*window*/) const override { return true; }
};

}  // namespace winapi
