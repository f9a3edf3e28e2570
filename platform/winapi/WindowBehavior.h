#pragma once

#include "platform/graphics/Rect.h"
#include "platform/winapi/WinTypes.h"

namespace winapi {

class Window;
class WidgetPainter;

// What a window of one class does: its window procedure, how it looks, and
// what the dialog manager asks of it. One object per window, owned by it.
class WindowBehavior {
 public:
  // The keys a control takes for itself, so that the dialog manager leaves
  // them alone (Windows asks with WM_GETDLGCODE).
  enum DialogCode : unsigned {
    kNoKeys = 0,
    kWantsArrows = 1,
    kWantsAllKeys = 2,
    kPushButton = 4,
    // Typed characters, which are no mnemonics then.
    kWantsChars = 8,
  };

  virtual ~WindowBehavior() = default;

  virtual ATOM Atom() const = 0;
  virtual const char* ClassName() const = 0;
  virtual LRESULT Handle(Window& window, UINT message, WPARAM wParam, LPARAM lParam) = 0;
  // Draws the window at area of the painter's surface.
  virtual void Paint(const Window& window, WidgetPainter& painter, const gfx::Rect& area) const;

  virtual unsigned Code(const Window& window) const;
  // Clicks on a window that is transparent to the mouse fall through to what
  // lies under it (labels and group boxes).
  virtual bool TransparentToMouse(const Window& /*window*/) const { return false; }
  // Pop-ups: windows that hold the mouse and keyboard while they are open.
  virtual bool IsPopup() const { return false; }
};

}  // namespace winapi
