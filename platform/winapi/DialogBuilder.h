#pragma once

#include <functional>
#include <memory>

#include "platform/winapi/DialogLayout.h"

namespace winapi {

class DialogBehavior;
class Window;

// Makes dialogs, the way CreateDialogParamA does: the dialog window (hidden),
// its menu and its controls in order; WM_INITDIALOG to its procedure with the
// first tab stop and the caller's parameter, the focus on that tab stop when
// the procedure answers TRUE; then the dialog is shown if its style says so.
class DialogBuilder {
 public:
  // A dialog with the WS_CHILD style becomes a child of parent; any other is
  // a top-level window owned by parent's top-level window (none for the
  // desktop or null), or by another library's window that parent stands
  // for. Null, with the last error set, when a class or the menu is unknown,
  // or when the procedure destroyed the dialog. fill, when given, adds to the
  // dialog what its layout does not hold, after the layout's controls and
  // before WM_INITDIALOG.
  static HWND Build(const DialogLayout& layout, HWND parent, DLGPROC procedure, LPARAM parameter,
                    const std::function<void(HWND)>& fill = {});
  // The same for a dialog of the layer's own, whose behaviour does what a
  // procedure would.
  static HWND Build(const DialogLayout& layout, HWND parent,
                    std::unique_ptr<DialogBehavior> behavior, LPARAM parameter,
                    const std::function<void(HWND)>& fill = {});
  // The layout position that puts the client area of a top-level dialog
  // owned by owner (null: none) at a point of the screen.
  static POINT PositionAt(HWND owner, POINT screen);

 private:
  static RECT Place(const DialogLayout& layout, const Window* pParent, bool child,
                    int menuBarHeight);
};

}  // namespace winapi
